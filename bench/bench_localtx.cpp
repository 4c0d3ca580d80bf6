// A local transaction of 10k new rows: one job of the database worker
// (InitJob, the rows handed over as "input", Run of a "Transaction"
// definition, EndJob), as the local adapter runs each request, by the ODBC
// and the ADO adaptor; beside the same rows inserted in one transaction by
// the SQLite C API and by a raw ODBC prepare/bind/execute loop with one
// commit. The ADO path is read against the C API, the ODBC path against raw
// ODBC. Each side keeps one connection through its run (the worker connects
// in its first job and stays connected, as the local adapter's does); the
// table is emptied between iterations, outside the timing.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

#include "bench_sqlite_file.h"
#include "ze_qrexcodes.h"
#include "ze_qrexworker.h"

namespace {

constexpr int kRows = 10000;

constexpr char kDefinition[] = R"XML(<?xml version="1.0" encoding="utf-8"?>
<Class2 template="Transaction">
  <Member_Var>
    <var id="Insert_Sql" type="Sql">insert into w (id, name) values (:id, :name)</var>
  </Member_Var>
</Class2>)XML";

// A temporary SQLite file with the empty table "w".
const BenchSqliteFile& Database() {
    static const BenchSqliteFile db("ze_bench_localtx_XXXXXX", "create table w (id integer, name varchar(40));");
    return db;
}

// The worker as the local adapter embeds it, its definitions served from
// memory instead of through the application.
class BenchWorker : public Ze_QrexWorker {
public:
    long RequestScript(const Ze_WString&, const Ze_WString&, Ze_Buffer& out) override {
        out = Ze_Buffer(reinterpret_cast<const unsigned char*>(kDefinition), static_cast<long>(sizeof kDefinition - 1));
        return 0;
    }
    long Trace(const Ze_WString&) override { return 0; }
};

// The rows of one request: kRows new rows of an id and a name.
Ze_Dataset MakeInput() {
    Ze_Dataset input(u"input", 0);
    input.AddColumn(u"id", 2, 0, 1);
    input.AddColumn(u"name", 1, 40, 1);
    input.SetUpdate(1);
    for (int i = 0; i < kRows; ++i) {
        const int row = input.AppendRow(1);
        input.SetColumn(row, u"id", i);
        input.SetColumn(row, u"name", Ze_WString(u"some name"));
    }
    return input;
}

void LocalTransaction10k(benchmark::State& state, const char* module) {
    Ze_EnvProvider env;
    BenchWorker worker;
    (void)worker.InitChain(&env, nullptr);
    worker.SetDriverPath(Ze_WString(ZE_PLUGIN_DIR, -1, 65001));
    worker.SetDriverID(u"db");
    worker.SetDriverName(Ze_WString(module, -1, 65001));
    worker.SetDriverVer(ze_QrexAdaptorVersion);
    worker.SetDBCNS(Ze_WString(Database().ConnectionString().c_str(), -1, 65001));
    if (int(worker.InitObject(0, Ze_WString())) != 0)
        throw std::runtime_error("the worker did not start");
    const Ze_Dataset input = MakeInput();
    for (auto _ : state) {
        (void)worker.InitJob(nullptr, u"insert");
        worker.SetServicePath(Ze_WString(u"app"));
        worker.SetServiceName(u"insert");
        worker.AddDataset(u"input", &input);
        benchmark::DoNotOptimize(worker.Run(nullptr, nullptr));
        if (worker.GetResultCode() != 0)
            state.SkipWithError("the job failed");
        (void)worker.EndJob();
        state.PauseTiming();
        if (!Database().Exec("delete from w;"))
            state.SkipWithError("the table was not emptied");
        state.ResumeTiming();
    }
    worker.FreeObject();
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK_CAPTURE(LocalTransaction10k, Odbc, "ZeOdbcAdapt400")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LocalTransaction10k, Ado, "ZeAdoAdapt400")->Unit(benchmark::kMillisecond);

void BM_SqliteInsert10k(benchmark::State& state) {
    SqliteInsertLoop loop(Database());
    for (auto _ : state) {
        loop.Exec("begin");
        loop.Insert(kRows, [](int rc) { benchmark::DoNotOptimize(rc); });
        loop.Exec("commit");
        state.PauseTiming();
        loop.Exec("delete from w");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SqliteInsert10k)->Unit(benchmark::kMillisecond);

void BM_RawOdbcInsert10k(benchmark::State& state) {
    RawOdbcInsertLoop loop(Database());
    for (auto _ : state) {
        loop.Insert(kRows, [](SQLRETURN rc) { benchmark::DoNotOptimize(rc); });
        loop.odbc.Commit();
        state.PauseTiming();
        SQLExecDirect(loop.odbc.statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>("delete from w")), SQL_NTS);
        loop.odbc.Commit();
        loop.Prepare();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RawOdbcInsert10k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
