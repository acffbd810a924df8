/*
 * Answers sync requests over HTTP from a database. The pre-routing handler hides each request's
 * content type, then Handle parses the body, hashes the service id and calls one of two stores,
 * SQLite or PostgreSQL, picked by the factory. A store gets its connection from ThreadLink, so a
 * thread reuses prepared statements and shares no connection with other threads. Both stores treat
 * a put alike: in one transaction they check that the id is known, pick a change time later than
 * the last, insert the copy and trim old ones. An empty optional from a store becomes a 404.
 */
#include "ServiceFloor.h"

#include "settings/ServiceIds.h"
#include "settings/SyncForm.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace vorda {

namespace {

// Carries the form's real content type from the pre-routing handler to Handle.
constexpr const char* kFormType = "X-Floor-Form-Type";

// One connection per thread and store, made on the thread's first request.
template <class Link>
Link& ThreadLink(const void* store, const std::string& where) {
    // One map per thread and per Link type, keyed by the store's address, so two stores in one
    // process keep separate connections. A link is closed when its thread ends, and `where` is
    // read only when the link is first made.
    thread_local std::unordered_map<const void*, std::unique_ptr<Link>> links;
    std::unique_ptr<Link>& link = links[store];
    if (!link)
        link = std::make_unique<Link>(where);
    return *link;
}

// One SQLite connection with its prepared statements. Step indexes both the texts and Steps, so
// the enum and the list of texts must keep the same order; Count only sizes them.
struct SqliteLink {
    enum Step { Begin, Commit, Rollback, Latest, Known, Last, Insert, Trim, Count };
    sqlite3* Db = nullptr;
    std::array<sqlite3_stmt*, Count> Steps{};

    explicit SqliteLink(const std::string& file) {
        sqlite3_open(file.c_str(), &Db);
        sqlite3_busy_timeout(Db, 10000);
        sqlite3_exec(Db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        const char* texts[Count] = {
            "BEGIN IMMEDIATE",
            "COMMIT",
            "ROLLBACK",
            "SELECT l.changed, l.file FROM service_ids i LEFT JOIN layouts l ON l.id_hash = i.id_hash "
            "WHERE i.id_hash = ? ORDER BY l.seq DESC LIMIT 1",
            "SELECT 1 FROM service_ids WHERE id_hash = ?",
            "SELECT changed FROM layouts WHERE id_hash = ? ORDER BY seq DESC LIMIT 1",
            "INSERT INTO layouts (id_hash, changed, serial, file) VALUES (?, ?, ?, ?)",
            "DELETE FROM layouts WHERE id_hash = ? AND seq NOT IN "
            "(SELECT seq FROM layouts WHERE id_hash = ? ORDER BY seq DESC LIMIT 11)"};
        for (int i = 0; i < Count; ++i)
            sqlite3_prepare_v2(Db, texts[i], -1, &Steps[static_cast<size_t>(i)], nullptr);
    }
    ~SqliteLink() {
        // Statements go before the connection: sqlite3_close refuses to close while any of them is
        // left. Finalizing a null statement does nothing.
        for (sqlite3_stmt* step : Steps)
            sqlite3_finalize(step);
        sqlite3_close(Db);
    }
    // Readies a statement for a new run. The reset has to come first, since SQLite rejects
    // bindings on a statement that is still in the middle of a run. The text is bound without a
    // copy, so the caller's string must stay alive and unchanged until the statement has been
    // stepped; an empty text binds nothing.
    sqlite3_stmt* Use(Step step, const std::string& text = {}) {
        sqlite3_stmt* s = Steps[static_cast<size_t>(step)];
        sqlite3_reset(s);
        if (!text.empty())
            sqlite3_bind_text(s, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        return s;
    }
    void Run(Step step) { sqlite3_step(Use(step)); }
};

class SqliteStore final : public ServiceFloor::Store {
public:
    explicit SqliteStore(std::string file)
        : File(std::move(file)) {}

    // The LEFT JOIN separates two cases: an unknown id gives no row and so nullopt, while a known
    // id with no layouts gives one row of NULLs and so a Copy with Changed 0 and an empty File.
    // Readers take no lock here, as WAL lets them read beside a writer.
    std::optional<Copy> Latest(const std::string& idHash) override {
        SqliteLink& link = ThreadLink<SqliteLink>(this, File);
        sqlite3_stmt* s = link.Use(SqliteLink::Latest, idHash);
        if (sqlite3_step(s) != SQLITE_ROW)
            return std::nullopt;
        Copy copy;
        if (sqlite3_column_type(s, 0) != SQLITE_NULL) {
            copy.Changed = sqlite3_column_int64(s, 0);
            // Copied out now because the column's memory belongs to the statement and is gone
            // after the reset.
            copy.File.assign(static_cast<const char*>(sqlite3_column_blob(s, 1)),
                             static_cast<size_t>(sqlite3_column_bytes(s, 1)));
        }
        // The statement stopped on its row; without the reset its read would stay open on this
        // thread's connection until the next use.
        sqlite3_reset(s);
        return copy;
    }

    std::optional<int64_t> Put(const std::string& idHash, const std::string& serial, std::string_view file,
                               int64_t now) override {
        SqliteLink& link = ThreadLink<SqliteLink>(this, File);
        // Held until the function returns, so it covers the whole transaction up to COMMIT or
        // ROLLBACK. BEGIN IMMEDIATE also takes the database's write lock up front, which keeps
        // other connections from writing between reading the last time and the insert.
        const std::lock_guard turn(Writers);
        link.Run(SqliteLink::Begin);
        sqlite3_stmt* known = link.Use(SqliteLink::Known, idHash);
        if (sqlite3_step(known) != SQLITE_ROW) {
            link.Run(SqliteLink::Rollback);
            return std::nullopt;
        }
        int64_t changed = now;
        sqlite3_stmt* last = link.Use(SqliteLink::Last, idHash);
        // Keeps change times strictly rising for an id even within one second or after the clock
        // steps back: with a last time of 1000, a put at 1000 gets 1001, and one at 1005 gets
        // 1005.
        if (sqlite3_step(last) == SQLITE_ROW)
            changed = std::max<int64_t>(now, sqlite3_column_int64(last, 0) + 1);
        // Both statements stopped on a row and still count as running; ending them leaves no read
        // open past the COMMIT.
        sqlite3_reset(known);
        sqlite3_reset(last);
        sqlite3_stmt* insert = link.Use(SqliteLink::Insert, idHash);
        sqlite3_bind_int64(insert, 2, changed);
        sqlite3_bind_text(insert, 3, serial.data(), static_cast<int>(serial.size()), SQLITE_STATIC);
        sqlite3_bind_blob(insert, 4, file.data(), static_cast<int>(file.size()), SQLITE_STATIC);
        sqlite3_stmt* trim = link.Use(SqliteLink::Trim, idHash);
        // The trim text has two separate placeholders for the same hash; Use filled the first.
        sqlite3_bind_text(trim, 2, idHash.data(), static_cast<int>(idHash.size()), SQLITE_STATIC);
        // The insert must run before the trim, so that the new copy is among the 11 highest seq
        // values kept. With 11 stored, the insert makes 12 and the trim drops the lowest. A failed
        // insert skips the trim.
        if (sqlite3_step(insert) != SQLITE_DONE || sqlite3_step(trim) != SQLITE_DONE) {
            link.Run(SqliteLink::Rollback);
            return std::nullopt;
        }
        const bool committed = sqlite3_step(link.Use(SqliteLink::Commit)) == SQLITE_DONE;
        return committed ? std::optional<int64_t>(changed) : std::nullopt;
    }

private:
    std::string File;
    std::mutex Writers; // one writer at a time, queued here rather than in SQLite's busy handler
};

// One PostgreSQL connection whose statements are prepared on the server under short names; Run
// refers to them by these names.
struct PostgresLink {
    PGconn* Db = nullptr;

    explicit PostgresLink(const std::string& url) {
        Db = PQconnectdb(url.c_str());
        PQclear(PQexec(Db, "SET client_min_messages TO WARNING"));
        const std::pair<const char*, const char*> statements[] = {
            {"latest", "SELECT l.changed, l.file FROM service_ids i LEFT JOIN layouts l ON l.id_hash = i.id_hash "
                       "WHERE i.id_hash = $1 ORDER BY l.seq DESC LIMIT 1"},
            {"known", "SELECT 1 FROM service_ids WHERE id_hash = $1 FOR UPDATE"},
            {"last", "SELECT changed FROM layouts WHERE id_hash = $1 ORDER BY seq DESC LIMIT 1"},
            {"insert", "INSERT INTO layouts (id_hash, changed, serial, file) VALUES ($1, $2, $3, $4)"},
            {"trim", "DELETE FROM layouts WHERE id_hash = $1 AND seq NOT IN "
                     "(SELECT seq FROM layouts WHERE id_hash = $1 ORDER BY seq DESC LIMIT 11)"}};
        for (const auto& [name, text] : statements)
            PQclear(PQprepare(Db, name, text, 0, nullptr));
    }
    ~PostgresLink() { PQfinish(Db); }
    // Runs a prepared statement; results in binary form (the file comes as its bytes).
    PGresult* Run(const char* name, std::vector<const char*> values, std::vector<int> lengths = {},
                  std::vector<int> binary = {}) {
        // The final 1 asks for every result column in binary, which is why numbers are read with
        // BigEndian64 instead of being parsed as text. Parameters without a format entry are sent
        // as null-terminated text.
        return PQexecPrepared(Db, name, static_cast<int>(values.size()), values.data(),
                              lengths.empty() ? nullptr : lengths.data(), binary.empty() ? nullptr : binary.data(), 1);
    }
    // Whether a change of rows went through; the result is cleared.
    static bool Done(PGresult* result) {
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        return ok;
    }
    bool Exec(const char* sql) {
        PGresult* result = PQexec(Db, sql);
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        return ok;
    }
};

// Reads exactly eight bytes, highest first, as PostgreSQL sends a 64-bit integer: six zero bytes
// followed by 1 and 2 give 1 * 256 + 2 = 258. The unsigned char cast stops bytes above 127 from
// being sign-extended into the higher bits.
int64_t BigEndian64(const char* bytes) {
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return static_cast<int64_t>(value);
}

class PostgresStore final : public ServiceFloor::Store {
public:
    explicit PostgresStore(std::string url)
        : Url(std::move(url)) {}

    std::optional<Copy> Latest(const std::string& idHash) override {
        PostgresLink& link = ThreadLink<PostgresLink>(this, Url);
        PGresult* rows = link.Run("latest", {idHash.c_str()});
        std::optional<Copy> copy;
        if (PQresultStatus(rows) == PGRES_TUPLES_OK && PQntuples(rows) == 1) {
            copy.emplace();
            if (!PQgetisnull(rows, 0, 0)) {
                copy->Changed = BigEndian64(PQgetvalue(rows, 0, 0));
                copy->File.assign(PQgetvalue(rows, 0, 1), static_cast<size_t>(PQgetlength(rows, 0, 1)));
            }
        }
        PQclear(rows);
        return copy;
    }

    // Needs no mutex: the "known" query locks the id's row with FOR UPDATE until the transaction
    // ends, so puts for one id queue in the database while puts for other ids run side by side.
    std::optional<int64_t> Put(const std::string& idHash, const std::string& serial, std::string_view file,
                               int64_t now) override {
        PostgresLink& link = ThreadLink<PostgresLink>(this, Url);
        link.Exec("BEGIN");
        PGresult* known = link.Run("known", {idHash.c_str()});
        // A failed query has no rows either, so it ends like an unknown id.
        const bool isKnown = PQntuples(known) == 1;
        PQclear(known);
        if (!isKnown) {
            link.Exec("ROLLBACK");
            return std::nullopt;
        }
        int64_t changed = now;
        PGresult* last = link.Run("last", {idHash.c_str()});
        if (PQntuples(last) == 1)
            changed = std::max<int64_t>(now, BigEndian64(PQgetvalue(last, 0, 0)) + 1);
        PQclear(last);
        // Named so that the text outlives the call; the parameter list holds only pointers.
        const std::string changedText = std::to_string(changed);
        const bool written =
            link.Done(link.Run("insert", {idHash.c_str(), changedText.c_str(), serial.c_str(), file.data()},
                               {0, 0, 0, static_cast<int>(file.size())}, {0, 0, 0, 1})) &&
            link.Done(link.Run("trim", {idHash.c_str()}));
        if (!written) {
            link.Exec("ROLLBACK");
            return std::nullopt;
        }
        return link.Exec("COMMIT") ? std::optional<int64_t>(changed) : std::nullopt;
    }

private:
    std::string Url;
};

} // namespace

// Plain new, since the constructor is private and out of make_unique's reach. The database isn't
// opened here but on each thread's first request.
std::unique_ptr<ServiceFloor> ServiceFloor::Sqlite(const std::string& file) {
    return std::unique_ptr<ServiceFloor>(new ServiceFloor(std::make_unique<SqliteStore>(file)));
}

std::unique_ptr<ServiceFloor> ServiceFloor::Postgres(const std::string& url) {
    return std::unique_ptr<ServiceFloor>(new ServiceFloor(std::make_unique<PostgresStore>(url)));
}

ServiceFloor::ServiceFloor(std::unique_ptr<Store> store)
    : Data(std::move(store)) {
    // As in the service: the dialog's form (no closing "--") is read from the whole body.
    Http.set_pre_routing_handler([](const httplib::Request& constRequest, httplib::Response&) {
        // This runs before httplib reads the body. With Content-Type gone, httplib doesn't try to
        // parse the form as multipart and leaves the raw bytes in request.body; returning
        // Unhandled lets routing go on to the POST handler.
        auto& request = const_cast<httplib::Request&>(constRequest);
        const auto type = request.headers.find("Content-Type");
        if (type != request.headers.end()) {
            request.headers.emplace(kFormType, type->second);
            request.headers.erase(type);
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    Http.Post("/", [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); });
}

ServiceFloor::~ServiceFloor() {
    // The stop makes listen_after_bind return, so it must come before the join. If Start was not
    // called or could not bind, there is no thread to join.
    Http.stop();
    if (Listener.joinable())
        Listener.join();
}

// The socket is already listening with httplib's own backlog; a second listen call on it only
// raises that limit, so bursts of new connections can queue. It needs the bound socket, so Start
// calls it after binding.
void ServiceFloor::Server::WidenListenQueue() {
    ::listen(svr_sock_, SOMAXCONN);
}

// Call it once. The socket listens before the thread starts, so a client may connect as soon as
// the port is returned; its connection waits in the queue until the thread accepts it.
int ServiceFloor::Start() {
    const int port = Http.bind_to_any_port("127.0.0.1");
    if (port < 0)
        return -1;
    Http.WidenListenQueue();
    Listener = std::thread([this] { Http.listen_after_bind(); });
    return port;
}

// Runs on httplib's worker threads, several at once. A put answers with its new change time, a get
// with the latest change time and file, and the remaining verbs with the change time alone.
void ServiceFloor::Handle(const httplib::Request& request, httplib::Response& response) {
    const std::optional<SyncRequestDef> form = ReadSyncRequest(request.get_header_value(kFormType), request.body);
    if (!form) {
        response.status = 400;
        return;
    }
    const std::string hash = ServiceIdHash(NormalServiceId(form->ServiceId));
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    std::string reply;
    if (form->Verb == SyncVerb::Put) {
        if (const std::optional<int64_t> changed = Data->Put(hash, form->InstallationId, form->File, now))
            reply = SyncReplyText(*changed);
    } else if (const std::optional<Store::Copy> copy = Data->Latest(hash)) {
        reply = SyncReplyText(copy->Changed, form->Verb == SyncVerb::Get ? copy->File : std::string());
    }
    // Still empty when the store gave nothing: an unknown id, or a put that could not be written.
    if (reply.empty()) {
        response.status = 404;
        return;
    }
    response.set_content(reply, "text/plain; charset=us-ascii");
}

} // namespace vorda
