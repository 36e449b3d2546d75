// Cold start of the application to its first shown window (offscreen):
// median wall time over repeated runs and peak resident memory.
//   bench_startup [path/to/velatro3] [runs]
// The application ends itself right after its window is first shown when
// VELATRO3_EXIT_AFTER_SHOW=1 is set.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

int main(int argc, char **argv)
{
    std::string exe = argc > 1 ? argv[1] : std::string(BENCH_APP_PATH);
    const int runs = argc > 2 ? std::atoi(argv[2]) : 15;
    std::vector<double> ms;
    long peakKb = 0;
    for (int i = 0; i < runs + 1; ++i) { // the first run only warms the disk cache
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
        const double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "bench_startup: %s ended with status %d\n", exe.c_str(), status);
            return 1;
        }
        if (i == 0)
            continue;
        ms.push_back(elapsed);
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("cold start to first shown window: median %.1f ms (min %.1f, max %.1f, %d runs), peak RSS %.1f MB\n",
                ms[ms.size() / 2], ms.front(), ms.back(), runs, peakKb / 1024.0);
    return 0;
}
