// The service's reading of the "Vorda Sync" form and its reply text.
#include "settings/SyncForm.h"
#include "online/SyncRequest.h"

#include <gtest/gtest.h>

namespace vorda {

namespace {

const std::string Type = "multipart/form-data; boundary=" + std::string(kSyncBoundary);
const std::string Id = "8dpdg5rwmjxnpbsu5mr87dewfs5ydbe2";
const std::string Layout = "City  \"Home\" 1.000 0 0 0 0 0 0\nNew \"Large\"\n X  10\n Y  20\n City  \"Home\"\nEnd\n";

// Changes the first occurrence only. The searched text must be there: if it is missing, find gives
// npos and replace throws, so a case that no longer fits the form fails instead of testing an
// unchanged one.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

} // namespace

TEST(SyncForm, DialogFormOfEachActionReadsBackWhole) {
    const struct {
        SyncAction Action;
        SyncVerb Verb;
    } cases[] = {
        {SyncAction::Check, SyncVerb::Check}, {SyncAction::Put, SyncVerb::Put}, {SyncAction::Get, SyncVerb::Get}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Action));
        // The layout is handed over for all three actions, but only the put form carries it; the
        // check on File below expects it to be empty for the others.
        const std::string body = SyncRequestBody(c.Action, "1234567812345678", Id, Layout);
        const std::optional<SyncRequestDef> request = ReadSyncRequest(Type, body);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->Verb, c.Verb);
        EXPECT_EQ(request->ServiceId, Id);
        EXPECT_EQ(request->InstallationId, "1234567812345678");
        EXPECT_EQ(request->Version, "1.89");
        EXPECT_EQ(request->File, c.Action == SyncAction::Put ? Layout : "");
    }
}

TEST(SyncForm, FormsOfOtherWritersAreReadToo) {
    // The file holds a CR LF of its own, the same bytes that end a part, so it must come back
    // uncut. The blanks around the ID must not.
    const std::string put = SyncRequestBody(SyncAction::Put, "1", " " + Id + " ", "a\r\nb");
    const std::string boundaryLine = "--" + std::string(kSyncBoundary) + "\r\n";
    // The form ends with a delimiter line and CR LF. Cutting those two bytes and adding "--" with
    // a new line end makes the closing delimiter of standard multipart; cutting them alone gives a
    // body that stops right after the delimiter. The line feed case changes only the line ends
    // around the version, so both styles are mixed in one form.
    const struct {
        const char* Name;
        std::string Type;
        std::string Body;
    } cases[] = {
        {"closing delimiter", Type, put.substr(0, put.size() - 2) + "--\r\n"},
        {"line feeds only", Type, Replace(Replace(put, "\r\n\r\n1.89", "\n\n1.89"), "1.89\r\n", "1.89\n")},
        {"quoted boundary, other letter case", "Multipart/Form-Data; boundary=\"" + std::string(kSyncBoundary) + "\"",
         put},
        {"no line end after the last delimiter", Type, put.substr(0, put.size() - 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<SyncRequestDef> request = ReadSyncRequest(c.Type, c.Body);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->Verb, SyncVerb::Put);
        EXPECT_EQ(request->ServiceId, Id); // blanks around a typed ID do not count
        EXPECT_EQ(request->File, "a\r\nb");
    }
}

TEST(SyncForm, MalformedFormsAreRefused) {
    const std::string check = SyncRequestBody(SyncAction::Check, "1", Id, "");
    const std::string put = SyncRequestBody(SyncAction::Put, "1", Id, Layout);
    // The cases start from forms of the kind accepted above and spoil one thing in the type or the
    // body, so a refusal can be put down to that one thing. The last two cuts end the text inside
    // a part and inside its headers, where a reader must stop at the end of the body.
    const struct {
        const char* Name;
        std::string Type;
        std::string Body;
    } cases[] = {
        {"not a form", "text/plain", check},
        {"no boundary", "multipart/form-data", check},
        {"other boundary", "multipart/form-data; boundary=123", check},
        {"empty body", Type, ""},
        {"no action", Type, Replace(check, "name=\"check\"", "name=\"look\"")},
        {"put without a file", Type, Replace(put, "name=\"file\"", "name=\"data\"")},
        {"part without a name", Type, Replace(check, "; name=\"check\"", "")},
        {"part that never ends", Type, check.substr(0, check.rfind("--"))},
        {"header block that never ends", Type, check.substr(0, check.find("\r\n\r\n"))},
        {"text after a delimiter", Type,
         Replace(check, std::string(kSyncBoundary) + "\r\nContent", std::string(kSyncBoundary) + "x\r\nContent")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(ReadSyncRequest(c.Type, c.Body));
    }
}

TEST(SyncForm, ReplyIsOkTimeLineThenFile) {
    EXPECT_EQ(SyncReplyText(1700000000), "OK 1700000000\n");
    // A time of zero does not suppress the file: the text follows the line whatever the time is.
    EXPECT_EQ(SyncReplyText(0, Layout), "OK 0\n" + Layout);
}

} // namespace vorda
