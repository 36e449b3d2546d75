#include "core/json/json_read.h"
#include "core/json/shared_texts.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <string>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VELATRO_ASAN
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELATRO_ASAN
#endif
#endif
#ifdef VELATRO_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace jr {

const json::value *member(const json::object &o, std::string_view key)
{
    auto it = o.find(json::string_view(key.data(), key.size()));
    return it == o.end() ? nullptr : &it->value();
}

const json::value *member(const json::value *v, std::string_view key)
{
    if (!v || !v->is_object())
        return nullptr;
    return member(v->get_object(), key);
}

static QString realText(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    QString s = QString::number(d, 'g', QLocale::FloatingPointShortest);
    if (!s.contains(u'.') && !s.contains(u'e') && !s.contains(u'n') && !s.contains(u'i'))
        s += QStringLiteral(".0");
    return s;
}

QString text(const json::value *v, const QString &absent)
{
    if (!v || v->is_null())
        return absent;
    switch (v->kind()) {
    case json::kind::string:
        return fromJson(v->get_string());
    case json::kind::int64:
        return QString::number(v->get_int64());
    case json::kind::uint64:
        return QString::number(v->get_uint64());
    case json::kind::double_:
        return realText(v->get_double());
    case json::kind::bool_:
        return v->get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString::fromStdString(json::serialize(*v));
    }
}

QString text(const json::object &o, std::string_view key, const QString &absent)
{
    return text(member(o, key), absent);
}

std::optional<QString> textOpt(const json::object &o, std::string_view key)
{
    const json::value *v = member(o, key);
    if (!v || v->is_null())
        return std::nullopt;
    return text(v);
}

std::optional<qint64> intOpt(const json::value *v)
{
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    if (v->is_uint64())
        return qint64(v->get_uint64());
    if (!v->is_string())
        return std::nullopt; // reals ("17.0"), booleans: not whole decimal texts
    const json::string &raw = v->get_string();
    // The common id text ("1204", "-3") is read from its bytes; anything else
    // (blanks, a sign, a length that may overflow) takes the general route.
    if (!raw.empty() && raw.size() <= 18) {
        const char *b = raw.data();
        const char *e = b + raw.size();
        const char *digits = *b == '-' ? b + 1 : b;
        bool plain = digits < e;
        for (const char *c = digits; plain && c < e; ++c)
            plain = *c >= '0' && *c <= '9';
        if (plain) {
            qint64 n = 0;
            std::from_chars(b, e, n);
            return n;
        }
    }
    const QString s = fromJson(raw).trimmed();
    bool ok = false;
    const qint64 n = s.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return n;
}

qint64 toInt(const json::value *v, qint64 fallback) { return intOpt(v).value_or(fallback); }

qint64 toInt(const json::object &o, std::string_view key, qint64 fallback) { return toInt(member(o, key), fallback); }

std::optional<double> numberOpt(const json::value *v)
{
    if (!v)
        return std::nullopt;
    if (v->is_int64())
        return double(v->get_int64());
    if (v->is_uint64())
        return double(v->get_uint64());
    if (v->is_double()) {
        if (std::isfinite(v->get_double()))
            return v->get_double();
        return std::nullopt;
    }
    if (v->is_string()) {
        bool ok = false;
        const double d = fromJson(v->get_string()).trimmed().toDouble(&ok);
        if (ok && std::isfinite(d))
            return d;
    }
    return std::nullopt;
}

std::optional<qint64> wholeOf(double d)
{
    // 2^63 is exact as a double; the range is [-2^63, 2^63).
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(d) || d >= limit || d < -limit)
        return std::nullopt;
    return qint64(d);
}

namespace {
void dropNonFinite(json::value &v)
{
    switch (v.kind()) {
    case json::kind::double_:
        if (!std::isfinite(v.get_double()))
            v = nullptr;
        break;
    case json::kind::object:
        for (auto &kv : v.get_object())
            dropNonFinite(kv.value());
        break;
    case json::kind::array:
        for (json::value &e : v.get_array())
            dropNonFinite(e);
        break;
    default:
        break;
    }
}
} // namespace

namespace {
// The value's text form as bytes, for the kinds whose form needs no Qt:
// an ASCII text, an integer, a boolean. False for the others.
bool asciiForm(const json::value &v, char (&buf)[24], std::string_view &out)
{
    switch (v.kind()) {
    case json::kind::string: {
        const json::string &s = v.get_string();
        for (char c : s)
            if (static_cast<unsigned char>(c) >= 0x80)
                return false;
        out = std::string_view(s.data(), s.size());
        return true;
    }
    case json::kind::int64:
        out = std::string_view(buf, size_t(std::to_chars(buf, buf + sizeof buf, v.get_int64()).ptr - buf));
        return true;
    case json::kind::uint64:
        out = std::string_view(buf, size_t(std::to_chars(buf, buf + sizeof buf, v.get_uint64()).ptr - buf));
        return true;
    case json::kind::bool_:
        out = v.get_bool() ? std::string_view("true") : std::string_view("false");
        return true;
    default:
        return false;
    }
}
} // namespace

bool flag(const json::value *v, std::initializer_list<std::string_view> accepted)
{
    if (!v || v->is_null())
        return false;
    // An ASCII form equals an accepted text exactly when their bytes do.
    char buf[24];
    std::string_view form;
    if (asciiForm(*v, buf, form)) {
        for (std::string_view a : accepted)
            if (form == a)
                return true;
        return false;
    }
    const QString t = text(v);
    for (std::string_view a : accepted) {
        if (t == QString::fromUtf8(a.data(), qsizetype(a.size())))
            return true;
    }
    return false;
}

bool flag(const json::object &o, std::string_view key, std::initializer_list<std::string_view> accepted)
{
    return flag(member(o, key), accepted);
}

bool trueOrOne(const json::value *v)
{
    if (!v)
        return false;
    if (v->is_bool())
        return v->get_bool();
    if (v->is_int64())
        return v->get_int64() == 1;
    if (v->is_uint64())
        return v->get_uint64() == 1;
    if (v->is_double())
        return v->get_double() == 1.0;
    return false;
}

bool isTrue(const json::value *v) { return v && v->is_bool() && v->get_bool(); }
bool isFalse(const json::value *v) { return v && v->is_bool() && !v->get_bool(); }

const json::object *objectAt(const json::object &o, std::string_view key)
{
    const json::value *v = member(o, key);
    return v && v->is_object() ? &v->get_object() : nullptr;
}

const json::array *arrayAt(const json::object &o, std::string_view key)
{
    const json::value *v = member(o, key);
    return v && v->is_array() ? &v->get_array() : nullptr;
}

json::string toJson(const QString &s)
{
    const QByteArray u = s.toUtf8();
    return json::string(json::string_view(u.constData(), size_t(u.size())));
}

namespace {
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct TextTable {
    // Long texts rarely repeat and would only grow the table; past its cap
    // a scope decodes as if it were not there.
    static constexpr size_t maxBytes = 48;
    static constexpr size_t maxEntries = 8192;
    std::unordered_map<std::string, QString, TextHash, std::equal_to<>> texts;
};
thread_local TextTable *sharedTexts = nullptr;
} // namespace

SharedTexts::SharedTexts()
{
    if (!sharedTexts) {
        sharedTexts = new TextTable;
        owner_ = true;
    }
}

SharedTexts::~SharedTexts()
{
    if (owner_) {
        delete sharedTexts;
        sharedTexts = nullptr;
    }
}

QString fromJson(json::string_view s)
{
    TextTable *table = sharedTexts;
    if (!table || s.size() > TextTable::maxBytes)
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    const std::string_view key(s.data(), s.size());
    if (auto it = table->texts.find(key); it != table->texts.end())
        return it->second;
    QString t = QString::fromUtf8(s.data(), qsizetype(s.size()));
    if (table->texts.size() < TextTable::maxEntries)
        table->texts.emplace(std::string(key), t);
    return t;
}

namespace {
// The blocks of reply pools, kept when a pool goes so that the next reply's
// pool is carved out of pages already mapped instead of faulting fresh ones
// in (a large reply's pool is tens of megabytes, and faulting it in took
// about a fifth of its read). A block comes back only when its pool is gone,
// that is when no value taken from that reply is left, so nothing still read
// can point into a block handed out again. Pools go on whatever thread drops
// the last value, hence the lock. What is kept is capped; the rest is freed.
class BlockCache final : public json::memory_resource {
public:
    static BlockCache &instance()
    {
        // Never destroyed: a pool may go after static destruction began.
        static BlockCache *cache = new BlockCache;
        return *cache;
    }

private:
    // Every block starts with its size, so a block is found again by the size
    // it was asked for, whatever size its pool passes back.
    struct alignas(std::max_align_t) Header {
        std::size_t size;
        Header *next;
    };
    static constexpr std::size_t maxKept = std::size_t(64) << 20;

    void *do_allocate(std::size_t n, std::size_t align) override
    {
        if (align > alignof(Header))
            throw std::bad_alloc();
        {
            std::lock_guard lock(mutex_);
            if (auto it = kept_.find(n); it != kept_.end() && it->second) {
                Header *h = it->second;
                it->second = h->next;
                keptBytes_ -= n;
                unpoison(h, n);
                return h + 1;
            }
        }
        auto *h = static_cast<Header *>(::operator new(sizeof(Header) + n));
        h->size = n;
        return h + 1;
    }

    void do_deallocate(void *p, std::size_t, std::size_t) override
    {
        Header *h = static_cast<Header *>(p) - 1;
        {
            std::lock_guard lock(mutex_);
            if (keptBytes_ + h->size <= maxKept) {
                Header *&first = kept_[h->size];
                h->next = first;
                first = h;
                keptBytes_ += h->size;
                poison(h);
                return;
            }
        }
        ::operator delete(h);
    }

    bool do_is_equal(const json::memory_resource &other) const noexcept override { return this == &other; }

    // Under the address sanitizer a kept block reads as freed, so a value
    // read after its reply's pool went is still caught.
    static void poison([[maybe_unused]] Header *h)
    {
#ifdef VELATRO_ASAN
        ASAN_POISON_MEMORY_REGION(h + 1, h->size);
#endif
    }
    static void unpoison([[maybe_unused]] Header *h, [[maybe_unused]] std::size_t n)
    {
#ifdef VELATRO_ASAN
        ASAN_UNPOISON_MEMORY_REGION(h + 1, n);
#endif
    }

    std::mutex mutex_;
    std::unordered_map<std::size_t, Header *> kept_;
    std::size_t keptBytes_ = 0;
};

// Parsers lent out one per reply being read and put back after. A shelf
// rather than one parser per thread: a thread-local object in a shared
// library is found through the dynamic loader's per-thread table, which the
// leak checker's walk over threads at exit misreads.
class ParserShelf {
public:
    class Lent {
    public:
        Lent()
            : parser_(shelf().take())
        {}
        ~Lent() { shelf().giveBack(std::move(parser_)); }
        Lent(const Lent &) = delete;
        Lent &operator=(const Lent &) = delete;
        json::parser *operator->() const { return parser_.get(); }

    private:
        std::unique_ptr<json::parser> parser_;
    };

private:
    // As many as replies are read at once, in practice; a few more go.
    static constexpr std::size_t maxKept = 8;

    static ParserShelf &shelf()
    {
        // Never destroyed, like the block cache: a reply may be read while
        // static destruction runs.
        static ParserShelf *s = new ParserShelf;
        return *s;
    }
    std::unique_ptr<json::parser> take()
    {
        {
            std::lock_guard lock(mutex_);
            if (!kept_.empty()) {
                auto p = std::move(kept_.back());
                kept_.pop_back();
                return p;
            }
        }
        return std::make_unique<json::parser>();
    }
    void giveBack(std::unique_ptr<json::parser> p)
    {
        std::lock_guard lock(mutex_);
        if (kept_.size() < maxKept)
            kept_.push_back(std::move(p));
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<json::parser>> kept_;
};
} // namespace

std::optional<json::value> parse(const QByteArray &bytes)
{
    // One memory pool per reply: its many small strings, objects and arrays
    // are carved out of a few large blocks, and all go at once when the last
    // value taken from the reply (copies keep the pool) is gone.
    json::storage_ptr pool =
        json::make_shared_resource<json::monotonic_resource>(std::size_t(1024), json::storage_ptr(&BlockCache::instance()));
    // Parsers are kept between replies, so a parser's stack keeps the room
    // the largest reply needed; a kept parser holds no pool.
    ParserShelf::Lent parser;
    parser->reset(std::move(pool));
    json::error_code ec;
    parser->write(bytes.constData(), size_t(bytes.size()), ec);
    if (ec) {
        parser->reset();
        return std::nullopt;
    }
    json::value v = parser->release();
    dropNonFinite(v);
    return v;
}

QByteArray serialize(const json::value &v)
{
    // Written straight into the bytes handed on, a piece at a time: a large
    // request body is made once, not as a string and then its copy.
    constexpr qsizetype piece = 64 * 1024;
    json::serializer sr;
    sr.reset(&v);
    QByteArray out;
    while (!sr.done()) {
        const qsizetype at = out.size();
        out.resize(at + piece);
        const json::string_view written = sr.read(out.data() + at, std::size_t(piece));
        out.resize(at + qsizetype(written.size()));
    }
    return out;
}

bool isOne(const json::value *v)
{
    if (!v)
        return false;
    if (v->is_int64())
        return v->get_int64() == 1;
    if (v->is_uint64())
        return v->get_uint64() == 1;
    if (v->is_double())
        return v->get_double() == 1.0;
    return false;
}

QList<json::object> objects(const json::array &a)
{
    QList<json::object> out;
    for (const json::value &v : a) {
        if (v.is_object())
            out.append(v.get_object());
    }
    return out;
}

} // namespace jr
