#include "net/Exceptions.h"
#include "net/MemStream.h"

#include <gtest/gtest.h>

#include <string>

namespace vorda {

TEST(MemStream, ReadsBytesUntilTheEndAndThenRefuses) {
    char bytes[] = {'a', 'b'};
    MemStream s(bytes, 2);
    char c = 0;
    EXPECT_FALSE(s.AtEnd());
    EXPECT_EQ(s.Read(&c, 1), 1);
    EXPECT_EQ(c, 'a');
    EXPECT_EQ(s.Read(&c, 1), 1);
    EXPECT_EQ(c, 'b');
    EXPECT_TRUE(s.AtEnd());
    EXPECT_EQ(s.Read(&c, 1), 0);
    EXPECT_EQ(s.BytesRead, 2);
    EXPECT_EQ(s.Pos, 2);

    MemStream empty(nullptr, 0);
    EXPECT_TRUE(empty.AtEnd());
    EXPECT_EQ(empty.Read(&c, 1), 0);
    EXPECT_EQ(empty.BytesRead, 0);
}

TEST(MemStream, RefusesATransferThatDoesNotFitAsAWhole) {
    char bytes[] = {'x', 'y', 'z'};
    MemStream s(bytes, 3);
    s.Pos = 1;
    char out[3] = {'-', '-', '-'};
    EXPECT_EQ(s.Read(out, 3), 0);
    EXPECT_EQ(std::string(out, 3), "---");
    EXPECT_EQ(s.Pos, 1);
    EXPECT_EQ(s.Read(out, 2), 2);
    EXPECT_EQ(std::string(out, 2), "yz");
    EXPECT_EQ(s.BytesRead, 2);
    EXPECT_EQ(s.Read(out, -1), 0);
    EXPECT_EQ(s.Pos, 3);
}

TEST(MemStream, RefusesReadsOutsideTheWindow) {
    char bytes[] = {'x', 'y', 'z'};
    MemStream s(bytes, 3);
    char c = 0;
    s.Pos = 5;
    EXPECT_TRUE(s.AtEnd());
    EXPECT_EQ(s.Read(&c, 1), 0);
    s.Pos = -1; // before the window: never read there
    EXPECT_FALSE(s.AtEnd());
    EXPECT_EQ(s.Read(&c, 1), 0);
    EXPECT_EQ(s.BytesRead, 0);
    s.Pos = 1;
    EXPECT_EQ(s.Read(&c, 1), 1);
    EXPECT_EQ(c, 'y');
}

TEST(Stream, BaseStreamDeliversNothing) {
    Stream s;
    char out = 'x';
    EXPECT_EQ(s.Read(&out, 1), 0);
    EXPECT_EQ(out, 'x');
    EXPECT_FALSE(s.AtEnd());
    EXPECT_EQ(s.BytesRead, 0);
}

TEST(Exception, FormatsAndKeepsAtMost63Characters) {
    const std::string hundred(100, 'x');
    const struct {
        Exception E;
        std::string Message;
    } cases[] = {
        {Exception("%s", hundred.c_str()), std::string(63, 'x')},
        {Exception("%d items of %s", 5, "ten"), "5 items of ten"},
        {Exception(), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.E.Message, c.Message);
        EXPECT_STREQ(c.E.what(), c.Message.c_str());
        EXPECT_EQ(c.E.Code, 0);
    }
}

TEST(Exception, StreamExceptionIsAnIOException) {
    try {
        throw StreamException("Bad %s", "tag value");
    } catch (const IOException& e) {
        EXPECT_STREQ(e.Message, "Bad tag value");
        EXPECT_NE(dynamic_cast<const StreamException*>(&e), nullptr);
    }
    EXPECT_THROW(throw IOException("x"), Exception);
    EXPECT_THROW(throw StreamException("x"), std::exception);
}

} // namespace vorda
