// Cold start of the application to its first shown window (offscreen), set
// against a bare Qt 6 Widgets window started the same way in the same run:
// the two alternate (A B, then B A) and each round gives one ratio of wall
// time and one of peak resident memory; min, median and max are printed.
//   bench_startup [path/to/velatro3] [rounds] [path/to/bare_window]
// The application ends itself right after its window is first shown when
// VELATRO3_EXIT_AFTER_SHOW=1 is set; the bare window always does.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run {
    double ms = 0;
    double peakMb = 0;
    bool ok = false;
};

Run runOnce(const std::string &exe)
{
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("VELATRO3_EXIT_AFTER_SHOW", "1", 1);
        // No server answers here, so the version check cannot hold anything up.
        setenv("XDG_CONFIG_HOME", "/nonexistent-velatro-bench", 1);
        // The platform plugin's chatter would drown the figures.
        if (FILE *null = std::fopen("/dev/null", "w"))
            dup2(fileno(null), STDERR_FILENO);
        execl(exe.c_str(), exe.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    Run r;
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    r.peakMb = usage.ru_maxrss / 1024.0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!r.ok)
        std::fprintf(stderr, "bench_startup: %s ended with status %d\n", exe.c_str(), status);
    return r;
}

void print(const char *what, std::vector<double> v, const char *unit)
{
    std::sort(v.begin(), v.end());
    std::printf("%-34s median %8.2f%s (min %.2f, max %.2f)\n", what, v[v.size() / 2], unit, v.front(), v.back());
}

} // namespace

int main(int argc, char **argv)
{
    const std::string exe = argc > 1 ? argv[1] : std::string(BENCH_APP_PATH);
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 15;
    const std::string bare = argc > 3 ? argv[3] : std::string(BENCH_BARE_PATH);
    // The first round only warms the disk cache.
    if (!runOnce(exe).ok || !runOnce(bare).ok)
        return 1;
    std::vector<double> appMs, bareMs, appMb, bareMb, timeRatio, memRatio;
    for (int i = 0; i < rounds; ++i) {
        Run a, b;
        if (i % 2 == 0) {
            a = runOnce(exe);
            b = runOnce(bare);
        } else {
            b = runOnce(bare);
            a = runOnce(exe);
        }
        if (!a.ok || !b.ok)
            return 1;
        appMs.push_back(a.ms);
        bareMs.push_back(b.ms);
        appMb.push_back(a.peakMb);
        bareMb.push_back(b.peakMb);
        timeRatio.push_back(a.ms / b.ms);
        memRatio.push_back(a.peakMb / b.peakMb);
    }
    std::printf("%d alternating rounds\n", rounds);
    print("application to first window", appMs, " ms");
    print("bare Qt window to first window", bareMs, " ms");
    print("application peak memory", appMb, " MiB");
    print("bare Qt window peak memory", bareMb, " MiB");
    print("start-up time ratio", timeRatio, "x");
    print("peak memory ratio", memRatio, "x");
    return 0;
}
