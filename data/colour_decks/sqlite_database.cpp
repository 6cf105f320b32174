/*
 * Wraps SQLite's connection and statement handles in move-only owners and turns result codes into
 * DatabaseError. SQL text is prepared by Database::query, and the resulting Statement is bound and
 * stepped; failures there go through the connection's raise, which picks up SQLite's message. run
 * builds on query, execute wraps run and stores the error instead of throwing, and Transaction
 * issues its BEGIN and COMMIT through run. A Statement keeps a plain pointer to its Database, so
 * that object must neither move nor die while the statement is in use.
 */
#include "data/colour_decks/sqlite_database.h"

#include <sqlite3.h>

#include <QFileInfo>

#include <utility>

namespace decks {

DatabaseError::DatabaseError(int code, const QString& message)
    : std::runtime_error(QStringLiteral("Error: %1 - %2").arg(code).arg(message).toStdString()),
      code_(code),
      message_(message) {}

// ---------------------------------------------------------------- Statement

Statement::Statement(Statement&& o) noexcept : db_(o.db_), stmt_(std::exchange(o.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& o) noexcept {
    if (this != &o) {
        // The statement held so far is finalised first, or it would leak. sqlite3_finalize ignores
        // null, so a moved-from target works too, as does the destructor of a moved-from
        // Statement.
        sqlite3_finalize(stmt_);
        db_ = o.db_;
        stmt_ = std::exchange(o.stmt_, nullptr);
    }
    return *this;
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

// SQLite refuses an index the statement does not have, and also a bind on a statement that has
// been stepped but not reset.
void Statement::checkBind(int rc) {
    if (rc != SQLITE_OK)
        db_->raise(rc);
}

Statement& Statement::bind(int index, std::int64_t value) {
    checkBind(sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

Statement& Statement::bind(int index, double value) {
    checkBind(sqlite3_bind_double(stmt_, index, value));
    return *this;
}

Statement& Statement::bind(int index, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because utf8 is destroyed
    // on return, before the statement is stepped.
    checkBind(sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Also reached with SQLITE_BUSY once the busy timeout has run out. raise does not return, so
    // no value is needed after it.
    db_->raise(rc);
}

void Statement::reset() {
    // The result is ignored because sqlite3_reset repeats the error of the last step, which step()
    // has already raised. Bindings survive a reset in SQLite, so they are cleared separately; a
    // parameter not bound again is then NULL.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

QString Statement::columnName(int index) const {
    checkColumn(index);
    return QString::fromUtf8(sqlite3_column_name(stmt_, index));
}

int Statement::columnIndex(const QString& name) const {
    // Where result columns share a name, the lowest index wins.
    for (int i = 0, n = columnCount(); i < n; ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// SQLite leaves reading a column outside the range undefined, hence the exception. Only the index
// is tested: the caller must still have a row ready from step().
void Statement::checkColumn(int index) const {
    if (index < 0 || index >= sqlite3_column_count(stmt_))
        throw DatabaseError(SQLITE_RANGE, QStringLiteral("column index out of range"));
}

bool Statement::isNull(int index) const {
    checkColumn(index);
    return sqlite3_column_type(stmt_, index) == SQLITE_NULL;
}

double Statement::columnDouble(int index) const {
    checkColumn(index);
    return sqlite3_column_double(stmt_, index);
}

std::int64_t Statement::columnInt64(int index) const {
    checkColumn(index);
    return sqlite3_column_int64(stmt_, index);
}

QString Statement::columnText(int index) const {
    checkColumn(index);
    // The text is fetched before its byte count because this call may convert the cell to UTF-8,
    // and the count must refer to that form. A NULL cell gives a null pointer, returned as an
    // empty QString.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt_, index)) : QString();
}

// ----------------------------------------------------------------- Database

std::optional<Database> Database::openExisting(const QString& path, Mode mode) {
    // SQLite would happily create a missing file; the file must be there.
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return std::nullopt;
    sqlite3* db = nullptr;
    const int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still hands back a handle that has to be closed; sqlite3_close
        // accepts null when there is none.
        sqlite3_close(db);
        return std::nullopt;
    }
    // Later errors carry extended codes, such as SQLITE_IOERR_READ in place of SQLITE_IOERR.
    // Comparing code() with a primary code therefore needs its low byte.
    sqlite3_extended_result_codes(db, 1);
    // The timeout is read once per opening, so changing BusyTimeoutMs does not affect connections
    // already open.
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    return Database(db, path);
}

Database Database::create(const QString& path) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // The message belongs to the connection and must be copied before the handle is closed.
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close(db);
        throw DatabaseError(rc, message);
    }
    return Database(db, path);
}

Database::Database(Database&& o) noexcept
    : db_(std::exchange(o.db_, nullptr)),
      path_(std::move(o.path_)),
      errorCode_(o.errorCode_),
      errorMessage_(std::move(o.errorMessage_)) {}

Database& Database::operator=(Database&& o) noexcept {
    if (this != &o) {
        // Closes the connection held so far, whose handle would otherwise be lost.
        close();
        db_ = std::exchange(o.db_, nullptr);
        path_ = std::move(o.path_);
        errorCode_ = o.errorCode_;
        errorMessage_ = std::move(o.errorMessage_);
    }
    return *this;
}

Database::~Database() { close(); }

void Database::close() {
    if (db_) {
        // close_v2 postpones the real close until the last statement is finalised, so a Statement
        // may be destroyed after its Database. It may not be used by then, as a failing step would
        // go through the dangling pointer.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void Database::raise(int rc) const {
    // SQLite keeps the message of the latest call only, so this must run before any other call on
    // the connection.
    throw DatabaseError(rc, db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString());
}

Statement Database::query(const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // No tail pointer is passed, so only the first statement of the text is compiled: "A; B" runs
    // A and ignores B.
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        raise(rc);
    }
    if (!stmt)  // an empty statement text
        throw DatabaseError(SQLITE_MISUSE, QStringLiteral("empty statement"));
    return Statement(*this, stmt);
}

void Database::run(const QString& sql, std::initializer_list<QVariant> params) {
    Statement st = query(sql);
    int i = 1;
    for (const QVariant& p : params) {
        switch (p.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            st.bind(i, std::int64_t{p.toLongLong()});
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            st.bind(i, p.toDouble());
            break;
        // Types not listed above are bound as text; an unsigned 5 becomes "5".
        default:
            st.bind(i, p.toString());
            break;
        }
        ++i;
    }
    // Steps to the end so the statement completes; rows it returns are discarded.
    while (st.step()) {
    }
}

bool Database::execute(const QString& sql, std::initializer_list<QVariant> params) {
    try {
        run(sql, params);
        return true;
    } catch (const DatabaseError& e) {
        // Keeps the first error, so that later failures in a group do not hide the cause. A
        // success does not reset it; clearError() does.
        if (errorCode_ == 0) {
            errorCode_ = e.code();
            errorMessage_ = e.message();
        }
        return false;
    }
}

void Database::clearError() {
    errorCode_ = 0;
    errorMessage_.clear();
}

// If BEGIN fails, the constructor throws and the destructor never runs, so no ROLLBACK is sent for
// a transaction that did not start.
Database::Transaction::Transaction(Database& db) : db_(db) { db_.run(QStringLiteral("BEGIN IMMEDIATE")); }

Database::Transaction::~Transaction() {
    if (open_)
        rollback();
}

void Database::Transaction::commit() {
    if (!open_)
        return;
    try {
        db_.run(QStringLiteral("COMMIT"));
        // Cleared only after COMMIT succeeded. On failure it is still true, which lets the
        // rollback below act before the error is passed on.
        open_ = false;
    } catch (...) {
        rollback();
        throw;
    }
}

void Database::Transaction::rollback() {
    if (!open_)
        return;
    // Cleared first so that a second call or the destructor does nothing more. The ROLLBACK result
    // is ignored, since this also runs in the destructor, which must not throw.
    open_ = false;
    // A failed COMMIT may already have ended the transaction.
    if (!sqlite3_get_autocommit(db_.db_))
        sqlite3_exec(db_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::optional<QString> DeckTableName(std::int64_t deckID) {
    if (deckID < 1 || deckID > kMaxDeckID)
        return std::nullopt;
    // 7 gives "Deck7" and 12000 gives "Deck12000", without group separators in any locale; 0 and
    // 1000001 were refused above.
    return QStringLiteral("Deck") + QString::number(deckID);
}

}  // namespace decks
