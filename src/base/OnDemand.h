#pragma once

// An object made the first time something uses it. The program's dialogs live
// in these: most sessions never open most of them, and making each one costs
// start-up time and memory for as long as the program runs.

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace vorda {

template <class T>
class OnDemand {
public:
    using Maker = std::function<std::unique_ptr<T>()>;

    OnDemand() = default;
    explicit OnDemand(Maker make)
        : Make(std::move(make)) {}
    OnDemand(const OnDemand&) = delete;
    OnDemand& operator=(const OnDemand&) = delete;

    // How the object is made (and wired) on first use.
    void SetMaker(Maker make) { Make = std::move(make); }

    // The object, made now when it is not there yet.
    T& Get() {
        if (!Object) {
            if (!Make || Making)
                throw std::logic_error("OnDemand: nothing to make the object with");
            Making = true;
            struct Done {
                bool& Flag;
                ~Done() { Flag = false; }
            } done{Making};
            Object = Make();
        }
        return *Object;
    }
    T& operator*() { return Get(); }
    // Get as a function, for wiring that takes one.
    std::function<T&()> Getter() {
        return [this]() -> T& { return Get(); };
    }
    T* operator->() { return &Get(); }

    // The object when it has been made, else null; never makes it.
    T* IfMade() const { return Object.get(); }
    bool Made() const { return Object != nullptr; }

    void Reset() { Object.reset(); }

private:
    Maker Make;
    std::unique_ptr<T> Object;
    bool Making = false;
};

} // namespace vorda
