// Cold start of the application to its first shown window (offscreen), set
// against two bare Qt 6 Widgets windows started the same way in the same run:
// one with a label (the fonts loaded and text laid out, as any real window
// does) and one with nothing in it. The three alternate, the order moved one
// step every round, and each round gives one ratio of wall time and one of
// peak resident memory against each anchor; min, median and max are printed
// with the machine's load. Where valgrind is installed, the three are also
// run once under callgrind for their instruction counts, which load hardly
// moves (VELATRO_BENCH_INSTRUCTIONS=0 leaves that out).
// Then, where the sample platform is built, the peak memory at the sign-in
// screen and at the teacher's, student's and secretary's homes after sign-in
// (bench_home_window against a sample platform started here), each against
// both anchors in the same alternating rounds, and the instructions to each,
// and the shared libraries each screen maps, with what of each is resident.
// The first line says which build the figures are of.
//   bench_startup [path/to/velatro3] [rounds] [path/to/bare_window]
//                 [path/to/bench_home_window] [path/to/sample-platform]
// The application ends itself right after its window is first shown when
// VELATRO3_EXIT_AFTER_SHOW=1 is set; the bare windows always do.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef BENCH_SHARED_LIBS
#define BENCH_SHARED_LIBS 0
#endif
#ifndef BENCH_BUILD_TYPE
#define BENCH_BUILD_TYPE ""
#endif
#ifndef BENCH_COMPILER
#define BENCH_COMPILER ""
#endif
#ifndef BENCH_HOME_PATH
#define BENCH_HOME_PATH ""
#endif
#ifndef BENCH_SAMPLE_PATH
#define BENCH_SAMPLE_PATH ""
#endif

namespace {

struct Run {
    double ms = 0;
    double peakMb = 0;
    bool ok = false;
};

// No server answers at this address, so the version check of the first
// window cannot hold anything up.
const std::string kNoSettings = "/nonexistent-velatro-bench";

Run runOnce(const std::string &exe, const std::vector<std::string> &args = {}, const std::string &configHome = kNoSettings)
{
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("VELATRO3_EXIT_AFTER_SHOW", "1", 1);
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        // The platform plugin's chatter would drown the figures.
        if (FILE *null = std::fopen("/dev/null", "w"))
            dup2(fileno(null), STDERR_FILENO);
        std::vector<char *> argv{const_cast<char *>(exe.c_str())};
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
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

std::string loadavg()
{
    std::ifstream f("/proc/loadavg");
    std::string one, five, fifteen;
    f >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

void print(const std::string &what, std::vector<double> v, const char *unit)
{
    std::sort(v.begin(), v.end());
    std::printf("%-52s median %8.2f%s (min %.2f, max %.2f)\n", what.c_str(), v[v.size() / 2], unit, v.front(), v.back());
}

void printRatio(const std::string &what, std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::printf("%-52s min %.2f / median %.2f / max %.2fx  (load %s)\n", what.c_str(), v.front(), v[v.size() / 2],
                v.back(), loadavg().c_str());
}

struct Series {
    std::vector<double> ms, mb;
};

// The application, the labelled window and the empty window.
enum Who { App, Label, Empty, Count };

// `rounds` rounds of `app` and the two anchors, the order moved every round.
bool alternate(int rounds, const std::string &bare, Series (&s)[Count], const auto &app)
{
    for (int i = 0; i < rounds; ++i) {
        for (int k = 0; k < Count; ++k) {
            const int who = (i + k) % Count;
            const Run r = who == App
                              ? app()
                              : runOnce(bare, who == Empty ? std::vector<std::string>{"empty"} : std::vector<std::string>{});
            if (!r.ok)
                return false;
            s[who].ms.push_back(r.ms);
            s[who].mb.push_back(r.peakMb);
        }
    }
    return true;
}

std::vector<double> ratios(const std::vector<double> &a, const std::vector<double> &b)
{
    std::vector<double> out;
    for (size_t i = 0; i < a.size(); ++i)
        out.push_back(a[i] / b[i]);
    return out;
}

// Instructions of one run under callgrind (the whole process, its threads
// included), or 0 when it could not be counted.
double instructionsOf(const std::string &exe, const std::vector<std::string> &args = {}, const std::string &configHome = kNoSettings)
{
    char dir[] = "/tmp/velatro-bench-ir-XXXXXX";
    if (!mkdtemp(dir))
        return 0;
    const std::string log = std::string(dir) + "/log";
    std::vector<std::string> all{"--tool=callgrind", "--log-file=" + log, "--callgrind-out-file=" + std::string(dir) + "/out", exe};
    all.insert(all.end(), args.begin(), args.end());
    const Run r = runOnce("/usr/bin/valgrind", all, configHome);
    double ir = 0;
    std::ifstream f(log);
    for (std::string line; r.ok && std::getline(f, line);) {
        const size_t at = line.find("Collected : ");
        if (at != std::string::npos)
            ir = std::stod(line.substr(at + 12));
    }
    std::filesystem::remove_all(dir);
    return ir;
}

// The sample platform on a free port, with a settings profile pointing the
// application at it; stopped when it goes.
class SamplePlatform {
public:
    explicit SamplePlatform(const std::string &exe)
    {
        char dir[] = "/tmp/velatro-bench-XXXXXX";
        if (!mkdtemp(dir))
            return;
        m_profile = dir;
        int out[2];
        if (pipe(out) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(out[0]);
            dup2(out[1], STDOUT_FILENO);
            if (FILE *null = std::fopen("/dev/null", "w"))
                dup2(fileno(null), STDERR_FILENO);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            execl(exe.c_str(), exe.c_str(), "--port", "0", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(out[1]);
        // "sample-platform: http://127.0.0.1:PORT"
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        close(out[0]);
        const size_t at = line.find("http://");
        if (at == std::string::npos)
            return;
        std::filesystem::create_directories(m_profile + "/velatro");
        std::ofstream(m_profile + "/velatro/velatro3.conf") << "[server]\nurl=" << line.substr(at) << "\n";
        m_ok = true;
    }
    ~SamplePlatform()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (!m_profile.empty())
            std::filesystem::remove_all(m_profile);
    }
    bool ok() const { return m_ok; }
    const std::string &profile() const { return m_profile; }

private:
    pid_t m_pid = -1;
    std::string m_profile;
    bool m_ok = false;
};

// One more run of `home` at a screen, printing the shared libraries it maps
// (bench_home_window lists them for VELATRO_BENCH_MAPS), largest resident
// first: what a screen holds that it may not need.
void printMapped(const std::string &what, const std::string &home, const std::vector<std::string> &args, const std::string &profile)
{
    const std::string list = profile + "/maps";
    setenv("VELATRO_BENCH_MAPS", list.c_str(), 1);
    const Run r = runOnce(home, args, profile);
    unsetenv("VELATRO_BENCH_MAPS");
    std::ifstream in(list);
    std::vector<std::pair<long, std::string>> libraries;
    long total = 0;
    for (long kib = 0; r.ok && in >> kib;) {
        std::string path;
        std::getline(in >> std::ws, path);
        if (path.find(".so") == std::string::npos)
            continue;
        libraries.emplace_back(kib, std::filesystem::path(path).filename().string());
        total += kib;
    }
    std::filesystem::remove(list);
    if (libraries.empty()) {
        std::fprintf(stderr, "bench_startup: the libraries mapped at the %s could not be listed\n", what.c_str());
        return;
    }
    std::sort(libraries.begin(), libraries.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    std::printf("shared libraries mapped at the %s: %zu, %.1f MiB of them resident (KiB each):", what.c_str(),
                libraries.size(), total / 1024.0);
    for (const auto &[kib, name] : libraries)
        std::printf(" %s %ld", name.c_str(), kib);
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    const std::string exe = argc > 1 ? argv[1] : std::string(BENCH_APP_PATH);
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 15;
    const std::string bare = argc > 3 ? argv[3] : std::string(BENCH_BARE_PATH);
    const std::string home = argc > 4 ? argv[4] : std::string(BENCH_HOME_PATH);
    const std::string sample = argc > 5 ? argv[5] : std::string(BENCH_SAMPLE_PATH);
    // The first round only warms the disk cache.
    if (!runOnce(exe).ok || !runOnce(bare).ok || !runOnce(bare, {"empty"}).ok)
        return 1;
    Series first[Count];
    if (!alternate(rounds, bare, first, [&] { return runOnce(exe); }))
        return 1;
    // Start-up differs between the two builds (the shared one loads and
    // relocates two large libraries more), so the figures say whose they are.
    std::printf("build: the project's libraries %s, %s, %s\n",
                BENCH_SHARED_LIBS ? "shared (-DVELATRO_SHARED_LIBS=ON)" : "static (the default, as scripts/run.sh builds)",
                BENCH_BUILD_TYPE, BENCH_COMPILER);
    std::printf("%d alternating rounds\n", rounds);
    print("application to first window", first[App].ms, " ms");
    print("Qt window with a label to first window", first[Label].ms, " ms");
    print("empty Qt window to first window", first[Empty].ms, " ms");
    print("application peak memory", first[App].mb, " MiB");
    print("Qt window with a label peak memory", first[Label].mb, " MiB");
    print("empty Qt window peak memory", first[Empty].mb, " MiB");
    printRatio("start-up time over the window with a label", ratios(first[App].ms, first[Label].ms));
    printRatio("start-up time over the empty window", ratios(first[App].ms, first[Empty].ms));
    printRatio("peak memory over the window with a label", ratios(first[App].mb, first[Label].mb));
    printRatio("peak memory over the empty window", ratios(first[App].mb, first[Empty].mb));

    const char *counting = std::getenv("VELATRO_BENCH_INSTRUCTIONS");
    const bool count = access("/usr/bin/valgrind", X_OK) == 0 && !(counting && std::string(counting) == "0");
    double label = 0, empty = 0;
    if (count) {
        const double app = instructionsOf(exe);
        label = instructionsOf(bare);
        empty = instructionsOf(bare, {"empty"});
        if (app > 0 && label > 0 && empty > 0) {
            std::printf("instructions to first window (callgrind, one run each): application %.0f M, "
                        "with a label %.0f M, empty %.0f M\n",
                        app / 1e6, label / 1e6, empty / 1e6);
            std::printf("instructions over the window with a label %.2fx, over the empty window %.2fx; "
                        "the label alone %.2fx the empty window\n",
                        app / label, app / empty, label / empty);
        } else {
            std::fprintf(stderr, "bench_startup: the instructions could not be counted\n");
        }
    }

    if (home.empty() || sample.empty())
        return 0;
    SamplePlatform platform(sample);
    if (!platform.ok()) {
        std::fprintf(stderr, "bench_startup: the sample platform did not start\n");
        return 1;
    }
    struct Screen {
        const char *what;
        std::vector<std::string> args;
    };
    const Screen screens[] = {
        {"sign-in screen", {"login"}},
        {"teacher's home", {"cadre", "1800101040017"}},
        {"student's home", {"elev", "5090915040039"}},
        {"secretary's home", {"secretar", "secretar"}},
    };
    for (const Screen &screen : screens) {
        const auto run = [&] { return runOnce(home, screen.args, platform.profile()); };
        if (!run().ok)
            return 1;
        Series s[Count];
        if (!alternate(rounds, bare, s, run))
            return 1;
        const std::string name(screen.what);
        std::printf("%d alternating rounds, the application signed in to the sample platform\n", rounds);
        print("peak memory at the " + name, s[App].mb, " MiB");
        print("Qt window with a label peak memory", s[Label].mb, " MiB");
        print("empty Qt window peak memory", s[Empty].mb, " MiB");
        printRatio("peak memory, " + name + ", over the window with a label", ratios(s[App].mb, s[Label].mb));
        printRatio("peak memory, " + name + ", over the empty window", ratios(s[App].mb, s[Empty].mb));
        printMapped(name, home, screen.args, platform.profile());
        // The second the screen is left to settle is idle and adds next to nothing.
        if (count && label > 0 && empty > 0) {
            const double ir = instructionsOf(home, screen.args, platform.profile());
            if (ir > 0)
                std::printf("instructions to the %s (callgrind, one run) %.0f M: over the window with a label %.2fx, "
                            "over the empty window %.2fx\n",
                            name.c_str(), ir / 1e6, ir / label, ir / empty);
            else
                std::fprintf(stderr, "bench_startup: the instructions to the %s could not be counted\n", name.c_str());
        }
    }
    return 0;
}
