/* Preloaded into a headless run of the game by kill_trials.py. It watches
 * the stored settings' SQLite calls from outside the game:
 *   ALTAR_KILL_AT_WRITE=N   SIGKILL the process right after its N-th write
 *                           (an upsert into prefs) returns;
 *   ALTAR_STATES=FILE       after every call that leaves the store with no
 *                           open transaction (a commit, or a write outside a
 *                           batch), append the whole prefs table as one line:
 *                           the states a kill may leave behind.
 * Only SQLite's public API is used, on the game's own connection. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int (*real_step)(sqlite3_stmt*);
static int (*real_exec)(sqlite3*, const char*, int (*)(void*, int, char**, char**), void*, char**);
static long writes;

static void resolve(void) {
    if (!real_step) real_step = (int (*)(sqlite3_stmt*))dlsym(RTLD_NEXT, "sqlite3_step");
    if (!real_exec)
        real_exec = (int (*)(sqlite3*, const char*, int (*)(void*, int, char**, char**), void*, char**))dlsym(
            RTLD_NEXT, "sqlite3_exec");
}

/* One line: key=type:value;... in key order. */
static void record_state(sqlite3* db) {
    const char* path = getenv("ALTAR_STATES");
    if (!path || !sqlite3_get_autocommit(db)) return;
    FILE* out = fopen(path, "a");
    if (!out) return;
    sqlite3_stmt* s = NULL;
    if (sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM prefs ORDER BY key", -1, &s, NULL) == SQLITE_OK) {
        while (real_step(s) == SQLITE_ROW)
            fprintf(out, "%s=%s:%s;", (const char*)sqlite3_column_text(s, 0), (const char*)sqlite3_column_text(s, 1),
                    (const char*)sqlite3_column_text(s, 2));
        sqlite3_finalize(s);
    }
    fputc('\n', out);
    fclose(out);
}

/* The store's writes: an upsert of one key, or the removal of every key. */
static int is_write(const char* sql) {
    return sql && (strncmp(sql, "INSERT OR REPLACE INTO prefs", 28) == 0 || strcmp(sql, "DELETE FROM prefs") == 0);
}

int sqlite3_step(sqlite3_stmt* stmt) {
    resolve();
    int rc = real_step(stmt);
    if (is_write(sqlite3_sql(stmt))) {
        ++writes;
        const char* at = getenv("ALTAR_KILL_AT_WRITE");
        if (at && atol(at) == writes) kill(getpid(), SIGKILL);
        record_state(sqlite3_db_handle(stmt));
    }
    return rc;
}

int sqlite3_exec(sqlite3* db, const char* sql, int (*cb)(void*, int, char**, char**), void* arg, char** err) {
    resolve();
    int rc = real_exec(db, sql, cb, arg, err);
    if (sql && strcmp(sql, "COMMIT") == 0) record_state(db);
    return rc;
}
