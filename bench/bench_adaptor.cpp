// Database work through the adaptors beside the same work done directly:
// 10k inserts in one transaction (ExecuteSQL of the ODBC and the ADO
// adaptor, a raw ODBC prepare/bind/execute loop, the SQLite C API) and a
// query of 100k rows (ExecuteQuery of both adaptors, a raw ODBC fetch loop,
// the SQLite C API). The ODBC adaptor is read against the raw ODBC loops,
// the ADO adaptor, which runs over SQLite itself, against the C API. Every
// insert loop commits its transaction, as a job does, and the table is
// emptied between iterations outside the timing.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "bench_sqlite_file.h"
#include "ze_adapterdb.h"
#include "ze_envprovider.h"
#include "ze_provider.h"

namespace {

constexpr int kInserts = 10000;
constexpr int kQueryRows = 100000;
constexpr const char16_t* kOdbcAdaptor = u"ZeOdbcAdapt400";
constexpr const char16_t* kAdoAdaptor = u"ZeAdoAdapt400";

// A temporary SQLite file with an empty table "w" and a table "r" of
// kQueryRows rows.
std::string Schema() {
    std::string fill =
        "create table w (id integer, name varchar(40));"
        "create table r (id integer, name varchar(40), qty integer);"
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < ";
    fill += std::to_string(kQueryRows);
    fill += ") insert into r select i, 'name ' || i, i % 97 from n;";
    return fill;
}

const BenchSqliteFile& Database() {
    static const BenchSqliteFile db("ze_bench_db_XXXXXX", Schema());
    return db;
}

// Empties "w" after an insert run, on a connection of its own.
void EmptyInsertTable(benchmark::State& state) {
    if (!Database().Exec("delete from w;"))
        state.SkipWithError("the table was not emptied");
}

// A worker holding a connected adaptor; both adaptors read the one
// connection string.
class AdaptorWorker {
public:
    explicit AdaptorWorker(const char16_t* module) {
        provider.SetEnvStr(u"ConnectionString", Ze_WString(Database().ConnectionString().c_str(), -1, 65001));
        Ze_SvcWrapper* wrapper = nullptr;
        const Ze_Result made = provider.CreateFrameService(Ze_WString(ZE_PLUGIN_DIR, -1, 65001), module, nullptr,
                                                           u"AdaptDb", 10000, u"db", wrapper, 0);
        if (int(made) < 0 || wrapper == nullptr)
            throw std::runtime_error("the adaptor plug-in did not load");
        adaptor = static_cast<Ze_AdapterDB*>(wrapper->GetService());
        (void)adaptor->Initialize();
        (void)adaptor->Connect(Ze_WString(), Ze_WString());
    }

    Ze_EnvProvider env;
    Ze_Provider provider{&env};
    Ze_AdapterDB* adaptor = nullptr;
};

void AdaptorInsert10k(benchmark::State& state, const char16_t* module) {
    AdaptorWorker worker(module);
    // Values come from a chain of variables, as a service script's do.
    Ze_VariableList values;
    values.AddVariable(u"id", Ze_Variant(0));
    values.AddStr(Ze_WString(u"name"), Ze_WString(u"some name"));
    Ze_VariableListChain chain(&values);
    Ze_Variant* id = chain.GetSafeVar(u"id");
    for (auto _ : state) {
        (void)worker.adaptor->BeginTran();
        for (int i = 0; i < kInserts; ++i) {
            *id = i;
            benchmark::DoNotOptimize(worker.adaptor->ExecuteSQL(
                &worker.provider, u"insert into w (id, name) values (:id, :name)", &chain, Ze_WString(), -1, 0));
        }
        (void)worker.adaptor->Commit();
        state.PauseTiming();
        EmptyInsertTable(state);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInserts);
}
BENCHMARK_CAPTURE(AdaptorInsert10k, Odbc, kOdbcAdaptor)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AdaptorInsert10k, Ado, kAdoAdaptor)->Unit(benchmark::kMillisecond);

void BM_RawOdbcInsert10k(benchmark::State& state) {
    RawOdbcInsertLoop loop(Database());
    for (auto _ : state) {
        loop.Insert(kInserts, [](SQLRETURN rc) { benchmark::DoNotOptimize(rc); });
        loop.odbc.Commit();
        state.PauseTiming();
        EmptyInsertTable(state);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInserts);
}
BENCHMARK(BM_RawOdbcInsert10k)->Unit(benchmark::kMillisecond);

void BM_SqliteInsert10k(benchmark::State& state) {
    SqliteInsertLoop loop(Database());
    for (auto _ : state) {
        loop.Exec("begin");
        loop.Insert(kInserts, [](int rc) { benchmark::DoNotOptimize(rc); });
        loop.Exec("commit");
        state.PauseTiming();
        EmptyInsertTable(state);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInserts);
}
BENCHMARK(BM_SqliteInsert10k)->Unit(benchmark::kMillisecond);

void AdaptorQuery100k(benchmark::State& state, const char16_t* module) {
    AdaptorWorker worker(module);
    for (auto _ : state) {
        benchmark::DoNotOptimize(worker.adaptor->ExecuteQuery(&worker.provider, u"select id, name, qty from r", nullptr,
                                                              Ze_WString(), -1, u"rows", 0));
        (void)worker.adaptor->Rollback();
    }
    state.SetItemsProcessed(state.iterations() * kQueryRows);
}
BENCHMARK_CAPTURE(AdaptorQuery100k, Odbc, kOdbcAdaptor)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AdaptorQuery100k, Ado, kAdoAdaptor)->Unit(benchmark::kMillisecond);

void BM_RawOdbcQuery100k(benchmark::State& state) {
    RawOdbc odbc(Database().ConnectionString());
    for (auto _ : state) {
        SQLExecDirect(odbc.statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>("select id, name, qty from r")),
                      SQL_NTS);
        SQLINTEGER id = 0;
        SQLINTEGER qty = 0;
        SQLWCHAR name[64];
        SQLLEN indicator = 0;
        while (SQL_SUCCEEDED(SQLFetch(odbc.statement))) {
            SQLGetData(odbc.statement, 1, SQL_C_SLONG, &id, sizeof id, &indicator);
            SQLGetData(odbc.statement, 2, SQL_C_WCHAR, name, sizeof name, &indicator);
            SQLGetData(odbc.statement, 3, SQL_C_SLONG, &qty, sizeof qty, &indicator);
            benchmark::DoNotOptimize(id + qty + name[0]);
        }
        SQLFreeStmt(odbc.statement, SQL_CLOSE);
        odbc.Rollback();
    }
    state.SetItemsProcessed(state.iterations() * kQueryRows);
}
BENCHMARK(BM_RawOdbcQuery100k)->Unit(benchmark::kMillisecond);

void BM_SqliteQuery100k(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(Database().File().c_str(), &db);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "select id, name, qty from r", -1, &query, nullptr);
    for (auto _ : state) {
        while (sqlite3_step(query) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int(query, 0) + sqlite3_column_int(query, 2));
            benchmark::DoNotOptimize(sqlite3_column_text16(query, 1));
        }
        sqlite3_reset(query);
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kQueryRows);
}
BENCHMARK(BM_SqliteQuery100k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
