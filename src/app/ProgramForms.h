#pragma once

// Every window the program creates once at start-up, in creation order, and
// the wiring that lets them reach each other. They live until the program ends.

#include "model/ItemView.h"
#include "platform/CredentialStore.h"

#include <memory>

class SystemClock;
class TForm1;
class TForm3;
class TForm5;
class TForm9;
class TPickCity;
class TTimePick;

struct ProgramForms {
    ProgramForms();
    ~ProgramForms();
    ProgramForms(const ProgramForms&) = delete;
    ProgramForms& operator=(const ProgramForms&) = delete;

    std::unique_ptr<TForm3> MainForm;
    std::unique_ptr<TTimePick> TimePick;
    std::unique_ptr<TPickCity> PickCity;
    std::unique_ptr<TForm1> ConnectionSettings;
    std::unique_ptr<TForm5> Converter;
    std::unique_ptr<TForm9> AddProfile;
    ItemViewPtr Logo;                             // one hidden logo window that belongs to no item
    std::unique_ptr<CredentialStore> Credentials; // the proxy password's store
};

// Creates the forms, the main form first, and connects their hooks.
void CreateForms(ProgramForms& forms, SystemClock& clock);
// Leaves no hook of the item model, the windows or the settings pointing into the forms.
void DisconnectForms();
