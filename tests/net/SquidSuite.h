#pragma once

#include "HttpTestLoop.h"
#include "support/SquidProxy.h"

#include <memory>
#include <string>

namespace vorda {

// Socket tests whose suite shares one real proxy that asks for Basic credentials
// ("vorda" / "pa ss:word"). A suite's tests assert that startError is empty.
struct SquidSuite : SocketTest {
    static void SetUpTestSuite() {
        SocketTest::SetUpTestSuite();
        squid = std::make_unique<SquidProxy>();
        if (!squid->Start("vorda", "pa ss:word"))
            startError = squid->Error();
    }
    static void TearDownTestSuite() { squid.reset(); }

    static inline std::unique_ptr<SquidProxy> squid;
    static inline std::string startError;
};

} // namespace vorda
