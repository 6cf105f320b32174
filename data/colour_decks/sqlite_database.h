#pragma once
// A small RAII layer over the SQLite 3 C API for the colour-deck database.
//
// - A Database is a connection; it closes when it goes out of scope. Opening
//   an existing file never creates one: a missing file is an open failure, so
//   no empty database can appear where a real copy is expected later.
// - Statements are prepared once, values are always bound as parameters, and
//   a statement is finalised when its Statement goes out of scope.
// - query() raises DatabaseError when a statement fails (the readers pass the
//   error on); execute() does not raise, it leaves the error code and message
//   in the connection for the writer to test after its group of statements.
// - Transaction is BEGIN IMMEDIATE ... COMMIT, rolled back unless committed.
// - Table names are never built from text: DeckTableName() makes "Deck" + id
//   from a validated integer deck id only.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace decks {

// An error raised by the database layer: SQLite's result code and message.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(int code, const QString& message);
    int code() const { return code_; }
    QString message() const { return message_; }

private:
    int code_;
    QString message_;
};

class Database;

// How long a connection waits for another connection's lock before a
// statement fails with SQLITE_BUSY, in milliseconds. Tests that hold a lock
// on purpose set it to 0.
inline int BusyTimeoutMs = 2000;

// A prepared statement. Bind values with bind() (1-based, as SQLite counts),
// then step(): true while a row is ready, false when the rows are exhausted;
// a failing step raises DatabaseError. Columns are read by index (0-based)
// or looked up by name without regard to case with columnIndex().
class Statement {
public:
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    ~Statement();

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, std::int64_t{value}); }
    Statement& bind(int index, double value);
    Statement& bind(int index, const QString& value);

    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int index) const;
    // The index of the result column called `name` (compared without regard
    // to case), or -1.
    int columnIndex(const QString& name) const;
    bool isNull(int index) const;
    // A NULL or non-numeric text cell reads as 0.
    double columnDouble(int index) const;
    std::int64_t columnInt64(int index) const;
    QString columnText(int index) const;

private:
    friend class Database;
    Statement(Database& db, sqlite3_stmt* stmt) : db_(&db), stmt_(stmt) {}
    void checkBind(int rc);
    void checkColumn(int index) const;

    Database* db_;
    sqlite3_stmt* stmt_;
};

class Database {
public:
    enum class Mode { ReadOnly, ReadWrite };

    // Opens an existing database file; nullopt when the file is missing or
    // cannot be opened as a database connection. Never creates a file. A
    // read-write connection lets SQLite roll back the journal that a write
    // killed half-way left beside the file.
    static std::optional<Database> openExisting(const QString& path, Mode mode = Mode::ReadWrite);
    // Creates (or opens) a database file for writing: the generator's use only.
    static Database create(const QString& path);

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    // A prepared statement; raises DatabaseError when the text does not compile.
    Statement query(const QString& sql);
    // Runs one statement with bound parameters (values as QVariant: integers,
    // doubles and strings). Does not raise: false on failure, with the error
    // kept in errorCode() / errorMessage() until the next execute().
    bool execute(const QString& sql, std::initializer_list<QVariant> params = {});
    // Like execute(), but raising DatabaseError on failure.
    void run(const QString& sql, std::initializer_list<QVariant> params = {});

    // The first error left by execute() since the last clearError(), or 0.
    int errorCode() const { return errorCode_; }
    QString errorMessage() const { return errorMessage_; }
    void clearError();

    sqlite3* handle() const { return db_; }
    QString path() const { return path_; }

    // BEGIN IMMEDIATE on construction; commit() makes the changes durable,
    // otherwise the destructor rolls them back.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();
        // COMMIT; raises DatabaseError when it fails (the transaction is then
        // rolled back).
        void commit();
        void rollback();

    private:
        Database& db_;
        bool open_ = true;
    };

private:
    Database(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}
    void close();
    [[noreturn]] void raise(int rc) const;

    friend class Statement;
    sqlite3* db_ = nullptr;
    QString path_;
    int errorCode_ = 0;
    QString errorMessage_;
};

// The largest deck id a chip table may carry; ids come from the file and
// are checked before they name a table.
inline constexpr std::int64_t kMaxDeckID = 1'000'000;

// "Deck" followed by the deck id in plain decimal, or nullopt when the id is
// not a valid deck id (1 to kMaxDeckID).
std::optional<QString> DeckTableName(std::int64_t deckID);

}  // namespace decks
