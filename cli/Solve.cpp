/*
 * Solves one deal or a range of deals and prints the verdicts, with a range reported in seed
 * order. The calling thread owns the single game: it deals a seed, builds a solver from that
 * position and later replays a won line on the same game. For a range, worker threads run the
 * prepared solvers while the caller keeps a bounded queue of deals filled. Each result passes
 * through Confirm before it is printed, so a won verdict has been played through on the engine.
 */
#include "Solve.h"

#include "engine/solver/DealSolver.h"
#include "engine/solver/SolverReplay.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <iomanip>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace FeltCli {

using namespace SolitaireEngine;

namespace {

// Exit status when a won line fails its replay; a game that cannot be loaded or solved gives 2
// instead.
constexpr int solverFault = 1;

// Zero means that the option was not given and leaves the solver's own default. Megabytes become
// bytes by the shift: 256 << 20 is 268435456.
DealSolver::Settings SettingsOf(const SolveOptions& options) {
    DealSolver::Settings settings;
    if (options.budget > 0) settings.nodeBudget = options.budget;
    if (options.memoryMegabytes > 0) settings.memoryCap = options.memoryMegabytes << 20;
    return settings;
}

std::unique_ptr<SolGame> LoadForSolving(const GameSource& source) {
    auto game = SolGame::InstantiateGame(source.fileName);
    if (!LoadDefinition(*game, source)) {
        std::cerr << "felt-cli: cannot read '" << source.path << "'\n";
        return nullptr;
    }
    return game;
}

// Deals `seed` and plays the steps the deal itself queued, so that the solver starts from a
// position with nothing pending; gives whether there were any.
bool Deal(SolGame& game, int32_t seed) {
    game.NewGame(seed);
    // Read before Settle plays the queue, since afterwards the answer would be lost.
    bool pending = !game.QueuedMoves().empty();
    SolverReplay::Settle(game);
    return pending;
}

// A won line the engine refuses is the solver's fault, never a result.
bool Confirm(SolGame& game, int32_t seed, DealSolver::Result& result) {
    if (result.verdict != DealSolver::Verdict::Won) return true;
    // The line is valid from the settled start position, and the game may have been dealt other
    // seeds since the solver was built.
    Deal(game, seed);
    // If this is still -1 after a failed replay, the message says that the line does not win.
    // Otherwise it is a zero-based index, printed one higher, so index 0 reads as move 1.
    int refused = -1;
    if (SolverReplay::PlayLine(game, result.line, &refused)) return true;
    std::cerr << "felt-cli: solver fault on seed " << seed << ": ";
    if (refused >= 0)
        std::cerr << "the game refuses move " << refused + 1 << " ("
                  << result.line[refused].Command() << ")\n";
    else
        std::cerr << "the line does not win the game\n";
    // The result is changed in place, so the callers print and count the deal as unknown, while
    // the false return turns the exit status into 1.
    result.verdict = DealSolver::Verdict::Unknown;
    result.line.clear();
    return false;
}

bool Supported(const DealSolver& solver) {
    if (solver.Rules().unsupported.empty()) return true;
    std::cerr << "felt-cli: the solver cannot play this game: " << solver.Rules().unsupported
              << '\n';
    return false;
}

} // namespace

int RunSolve(const GameSource& source, int32_t seed, const SolveOptions& options,
             std::ostream& out) {
    auto game = LoadForSolving(source);
    if (!game) return 2;
    bool pending = Deal(*game, seed);
    DealSolver solver(*game, SettingsOf(options));
    if (!Supported(solver)) return 2;
    DealSolver::Result result = solver.Solve();
    bool confirmed = Confirm(*game, seed, result);
    out << DealSolver::VerdictName(result.verdict) << '\n' << result.nodes << '\n';
    if (result.verdict == DealSolver::Verdict::Won) {
        // The solver began after the deal's queued moves, so the printed script has to play them
        // first, and those that follow each move as well.
        if (pending) out << "settle\n";
        for (const SolverMove& m : result.line)
            out << m.Command() << "\nsettle\n";
    }
    return confirmed ? 0 : solverFault;
}

namespace {

// Solvers built on the calling thread (they read the live game) and solved by the workers.
class SolvePool {
public:
    // The worker writes result, milliseconds and done under the pool's lock; the caller may read
    // the first two once Wait has returned.
    struct Task {
        int32_t seed = 0;
        std::unique_ptr<DealSolver> solver;
        DealSolver::Result result;
        double milliseconds = 0;
        bool done = false;
    };

    explicit SolvePool(int jobs) {
        // The threads start in the constructor's body, when the mutex, the queue and the flag they
        // use are already initialized.
        for (int i = 0; i < jobs; ++i)
            workers.emplace_back([this] { _work(); });
    }
    // Lets the workers finish every task still queued, then joins them. A thread that is still
    // joinable when destroyed would end the program.
    ~SolvePool() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& t : workers)
            t.join();
    }

    // The pool keeps a bare pointer: the caller owns the task and must keep it alive until Wait
    // returns.
    void Add(Task* task) {
        {
            std::lock_guard lock(mutex);
            waiting.push_back(task);
        }
        wake.notify_one();
    }
    void Wait(Task* task) {
        std::unique_lock lock(mutex);
        // The predicate is tested before sleeping, so a task that was done before the call returns
        // at once.
        finished.wait(lock, [task] { return task->done; });
    }

private:
    void _work() {
        while (true) {
            Task* task = nullptr;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !waiting.empty(); });
                // Stopping alone does not end a worker; it goes on taking tasks until the queue is
                // empty.
                if (waiting.empty()) return;
                task = waiting.front();
                waiting.pop_front();
            }
            auto begin = std::chrono::steady_clock::now();
            // The search runs without the lock, otherwise the workers would solve one deal at a
            // time.
            DealSolver::Result result = task->solver->Solve();
            std::chrono::duration<double, std::milli> spent =
                std::chrono::steady_clock::now() - begin;
            {
                std::lock_guard lock(mutex);
                task->result = std::move(result);
                task->milliseconds = spent.count();
                task->done = true;
            }
            // Wakes all waiters, because they share one condition variable and each tests its own
            // task.
            finished.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<Task*> waiting;
    std::vector<std::thread> workers;
    bool stopping = false;
};

} // namespace

int RunSolveRange(const GameSource& source, int32_t first, int32_t last,
                  const SolveOptions& options, std::ostream& out) {
    auto game = LoadForSolving(source);
    if (!game) return 2;
    const DealSolver::Settings settings = SettingsOf(options);
    const int jobs = std::max(1, options.jobs);
    SolvePool pool(jobs);
    // Enough deals in flight to keep every worker busy, few enough to bound the memory.
    const std::size_t window = static_cast<std::size_t>(jobs) * 2;
    std::deque<std::unique_ptr<SolvePool::Task>> inFlight;
    // Wider than a seed, so that with last at 2147483647 the counter can pass it and end the loop.
    int64_t next = first;
    // Indexed by the verdict's numeric value and printed as won, lost, unknown, so those
    // enumerators must be 0, 1 and 2.
    int counts[3] = {};
    bool faultless = true;
    // Empty until the first solver exists; later solvers are given its rules.
    std::shared_ptr<const SolverRules> rules;
    auto refill = [&] {
        while (inFlight.size() < window && next <= last) {
            auto task = std::make_unique<SolvePool::Task>();
            task->seed = static_cast<int32_t>(next++);
            Deal(*game, task->seed);
            if (rules)
                task->solver = std::make_unique<DealSolver>(*game, settings, rules);
            else
                task->solver = std::make_unique<DealSolver>(*game, settings);
            if (!Supported(*task->solver)) return false;
            rules = task->solver->SharedRules();
            // The pointer survives the move into the deque, which moves the unique_ptr and not the
            // task.
            pool.Add(task.get());
            inFlight.push_back(std::move(task));
        }
        return true;
    };
    if (!refill()) return 2;
    while (!inFlight.empty()) {
        // Waiting for the oldest deal keeps the output in seed order even when a later one
        // finishes first.
        SolvePool::Task& task = *inFlight.front();
        pool.Wait(&task);
        // Confirm stands on the left of && so that it still runs after an earlier fault.
        faultless = Confirm(*game, task.seed, task.result) && faultless;
        ++counts[static_cast<int>(task.result.verdict)];
        out << task.seed << ' ' << DealSolver::VerdictName(task.result.verdict) << ' '
            << task.result.nodes << ' ' << std::fixed << std::setprecision(1) << task.milliseconds
            << '\n';
        inFlight.pop_front();
        refill();
    }
    out << "won " << counts[0] << " lost " << counts[1] << " unknown " << counts[2] << '\n';
    return faultless ? 0 : solverFault;
}

} // namespace FeltCli
