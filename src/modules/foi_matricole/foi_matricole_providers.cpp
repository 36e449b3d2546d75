/*
 * Loads the data of the matriculation-sheet screens and turns the server's replies into records.
 * The two notifiers keep a state struct, replace it whole through publish and signal the change;
 * their requests go out through a temporary FoiMatricole::Api and come back through LatestRequest,
 * tied to the notifier's generation. The remaining holders are keyed families, whose loader
 * coroutines at the end of the chain await one request and parse it. Shape errors thrown by the
 * readings travel the same way as network failures.
 */
#include "modules/foi_matricole/foi_matricole_providers.h"

#include "core/json/shared_texts.h"
#include "core/net/api_service.h"
#include "modules/foi_matricole/foi_matricole_api.h"

#include <QHashFunctions>

// --- FmListaState ---

FmListaState FmListaState::copyWith(const Changes &c) const
{
    // Starts from a full copy, so a caller names just what changes. An error stays until it is
    // replaced or dropped: a change that gives neither `error` nor `clearError` carries the old
    // text along.
    FmListaState s = *this;
    if (c.nivel)
        s.nivel = *c.nivel;
    if (c.tipFiltru)
        s.tipFiltru = *c.tipFiltru;
    if (c.page)
        s.page = *c.page;
    if (c.query)
        s.query = *c.query;
    if (c.rows)
        s.rows = *c.rows;
    if (c.total)
        s.total = *c.total;
    if (c.loading)
        s.loading = *c.loading;
    // `clearError` wins when both are given.
    if (c.clearError)
        s.error.reset();
    else if (c.error)
        s.error = c.error;
    return s;
}

// --- readings ---

QList<ElevSearchResult> FoiMatricoleProviders::searchResults(const json::array &list)
{
    QList<ElevSearchResult> out;
    // Never named again, but it has to live through the loop that builds the records.
    const jr::SharedTexts shared;
    for (const json::value &item : list) {
        // One entry of the wrong shape fails the whole search, unlike bazaElevi, which passes over
        // such entries.
        if (!item.is_object())
            throw ReplyShapeError(QStringLiteral("un rezultat al căutării nu este un obiect"));
        out.append(ElevSearchResult::fromJson(item.get_object()));
    }
    return out;
}

// An absent or null `rows` reads as an empty page, while any other non-array throws. `total` is
// written last, so a throw leaves the caller's value as it was.
QList<DocumentMaster> FoiMatricoleProviders::rowsOfList(const json::object &data, NivelFM nivel, qint64 &total)
{
    QList<DocumentMaster> rows;
    const jr::SharedTexts shared; // a page repeats its school, heads and dates row after row
    const json::value *r = jr::member(data, "rows");
    if (r && !r->is_null()) {
        if (!r->is_array())
            throw ReplyShapeError(QStringLiteral("rows nu este o listă"));
        for (const json::value &item : r->get_array()) {
            if (!item.is_object())
                throw ReplyShapeError(QStringLiteral("un rând al listei nu este un obiect"));
            rows.append(DocumentMaster::fromJson(item.get_object(), nivel));
        }
    }
    // Absent or null counts as 0, which totalPagini turns into one page. A total sent as 50.0 or
    // "50" is no integer value and throws.
    const json::value *t = jr::member(data, "total");
    if (!t || t->is_null())
        total = 0;
    else if (t->is_int64())
        total = t->get_int64();
    else if (t->is_uint64())
        total = qint64(t->get_uint64());
    else
        throw ReplyShapeError(QStringLiteral("total nu este un număr întreg"));
    return rows;
}

QList<BazaProprieElev> FoiMatricoleProviders::bazaElevi(const json::array &rows)
{
    QList<BazaProprieElev> out;
    const jr::SharedTexts shared;
    for (const json::value &item : rows) {
        // Entries that are not objects are left out silently, so the list can be shorter than the
        // reply.
        if (item.is_object())
            out.append(BazaProprieElev::fromJson(item.get_object()));
    }
    return out;
}

BazaProprieLista FoiMatricoleProviders::bazaLista(const json::object &data)
{
    BazaProprieLista l;
    if (const json::array *rows = jr::arrayAt(data, "rows"))
        l.elevi = bazaElevi(*rows);
    l.total = jr::toInt(data, "total");
    return l;
}

namespace {

// Carries the rows and the total as one value, since a task yields a single result.
struct ListaPagina {
    QList<DocumentMaster> rows;
    qint64 total = 0;
};

// The request is taken by value so that it lives in the coroutine's frame while awaited. A failed
// request and a shape error from rowsOfList both leave through this task and reach the error
// callback in incarca.
QCoro::Task<ListaPagina> citesteLista(QCoro::Task<json::object> request, NivelFM nivel)
{
    const json::object data = co_await std::move(request);
    ListaPagina p;
    p.rows = FoiMatricoleProviders::rowsOfList(data, nivel, p.total);
    co_return p;
}

QCoro::Task<QList<ElevSearchResult>> citesteCautare(QCoro::Task<json::array> request)
{
    const json::array list = co_await std::move(request);
    co_return FoiMatricoleProviders::searchResults(list);
}

// `args` is a copy because the coroutine goes on after its caller has returned. `api` is a bare
// pointer, so the client has to outlive the load.
QCoro::Task<DocumentComplet> incarcaDocument(ApiService *api, DocumentFamilyArgs args)
{
    auto task = FoiMatricole::Api(*api).obtine(args.id, nivelName(args.nivel));
    const json::object data = co_await std::move(task);
    // The level asked for stands in when the reply names none.
    co_return DocumentComplet::fromJson(data, args.nivel);
}

QCoro::Task<BazaProprieLista> incarcaBazaLista(ApiService *api, BazaProprieListaArgs args)
{
    auto task = FoiMatricole::Api(*api).bazaLista(args.page, args.query);
    const json::object data = co_await std::move(task);
    co_return FoiMatricoleProviders::bazaLista(data);
}

QCoro::Task<QList<BazaProprieElev>> cautaBaza(ApiService *api, QString text)
{
    // Measured after trimming: " a " becomes "a", one character, and yields an empty list without
    // a request.
    const QString t = text.trimmed();
    if (t.size() < 2)
        co_return QList<BazaProprieElev>();
    auto task = FoiMatricole::Api(*api).bazaCauta(t);
    const json::array rows = co_await std::move(task);
    co_return FoiMatricoleProviders::bazaElevi(rows);
}

QCoro::Task<QList<TemplateDisciplineSummary>> incarcaTemplateLista(ApiService *api, std::optional<NivelFM> nivel)
{
    std::optional<QString> n;
    if (nivel)
        n = nivelName(*nivel);
    auto task = FoiMatricole::Api(*api).templateLista(n);
    const json::array list = co_await std::move(task);
    QList<TemplateDisciplineSummary> out;
    for (const json::value &item : list) {
        if (!item.is_object())
            throw ReplyShapeError(QStringLiteral("un șablon nu este un obiect"));
        out.append(TemplateDisciplineSummary::fromJson(item.get_object()));
    }
    co_return out;
}

QCoro::Task<TemplateDiscipline> incarcaTemplate(ApiService *api, qint64 id)
{
    auto task = FoiMatricole::Api(*api).templateObtine(id);
    const json::object data = co_await std::move(task);
    co_return TemplateDiscipline::fromJson(data);
}

// Gives the living notifier of the slot, or makes one. The slot is weak, so it does not keep the
// notifier alive: when the last watcher lets go, the slot expires at once and the next call starts
// with a fresh state. The deleter uses deleteLater, so a watcher may drop the last pointer from
// inside a slot of `changed` without destroying the notifier while it is still emitting.
template<typename N>
std::shared_ptr<N> sharedWhileWatched(std::weak_ptr<N> &slot, ApiService &api)
{
    if (auto existing = slot.lock())
        return existing;
    std::shared_ptr<N> made(new N(api), [](N *n) { n->deleteLater(); });
    slot = made;
    return made;
}

} // namespace

// --- FmListaNotifier ---

FmListaNotifier::FmListaNotifier(ApiService &api, QObject *parent)
    : LoadingNotifier(parent)
    , m_api(api)
{
    // The loading state is published before an outside watcher can connect, so a new watcher must
    // read state() first and not wait for the signal.
    incarca();
}

// The state is in place before the signal, so a slot that calls state() sees the new one.
void FmListaNotifier::publish(FmListaState s)
{
    m_state = std::move(s);
    Q_EMIT changed();
}

// Publishes the loading state first, with the old rows and total still in it, then sends the
// request for the current level, page, search and filter. Callers therefore publish their changes
// before calling this.
void FmListaNotifier::incarca()
{
    FmListaState::Changes start;
    start.loading = true;
    start.clearError = true;
    publish(m_state.copyWith(start));

    // Fixed at sending, so the rows are read with the level they were asked for.
    const NivelFM nivel = m_state.nivel;
    const std::optional<QString> q = m_state.query.isEmpty() ? std::nullopt : std::optional<QString>(m_state.query);
    QCoro::Task<json::object> request = nivel == NivelFM::combinat
                                            ? FoiMatricole::Api(m_api).listaCombinata(m_state.page, q, m_state.tipFiltru)
                                            : FoiMatricole::Api(m_api).lista(nivelName(nivel), m_state.page, q, m_state.tipFiltru);
    // Successive loads share m_generation, so the reply of a superseded load does not overwrite a
    // newer one.
    LatestRequest::deliver<ListaPagina>(
        this, m_generation, citesteLista(std::move(request), nivel),
        [this](ListaPagina p) {
            FmListaState::Changes done;
            done.rows = std::move(p.rows);
            done.total = p.total;
            done.loading = false;
            publish(m_state.copyWith(done));
        },
        [this](std::exception_ptr e) {
            // Rows and total are not given, so the last good page stays beside the error.
            FmListaState::Changes failed;
            failed.loading = false;
            failed.error = errorMessage(e);
            publish(m_state.copyWith(failed));
        });
}

void FmListaNotifier::setPage(qint64 page)
{
    // With a total of 120 there are three pages, (120 + 49) / 50 = 3, so page 4 is ignored. With a
    // total of 0 page 1 still passes and loads again.
    if (page <= 0 || page > m_state.totalPagini())
        return;
    FmListaState::Changes c;
    c.page = page;
    publish(m_state.copyWith(c));
    incarca();
}

void FmListaNotifier::setQuery(const QString &text)
{
    // The state keeps the old search until the pause ends. The page goes back to 1 with the new
    // text, because page 3 of the old matches may not exist among the new ones.
    m_pauza.start([this, text]() {
        FmListaState::Changes c;
        c.query = text.trimmed();
        c.page = 1;
        publish(m_state.copyWith(c));
        incarca();
    });
}

void FmListaNotifier::setTipFiltru(const std::optional<QString> &tip)
{
    if (tip == m_state.tipFiltru)
        return;
    FmListaState::Changes c;
    // An empty `tip` still counts as given: it fills the outer optional with an empty inner one,
    // and copyWith then clears the filter.
    c.tipFiltru = tip;
    c.page = 1;
    publish(m_state.copyWith(c));
    incarca();
}

void FmListaNotifier::setNivel(NivelFM nivel)
{
    if (nivel == m_state.nivel)
        return;
    // A search typed on the old level must not land on the new one.
    m_pauza.cancel();
    FmListaState::Changes c;
    c.nivel = nivel;
    c.page = 1;
    // Search and rows are given as empty values, since leaving them out would keep the old
    // level's. The kind filter is left out and so carries over to the new level.
    c.query = QString();
    c.rows = QList<DocumentMaster>();
    publish(m_state.copyWith(c));
    incarca();
}

// --- CautareEleviNotifier ---

CautareEleviNotifier::CautareEleviNotifier(ApiService &api, QObject *parent)
    : LoadingNotifier(parent)
    , m_api(api)
{}

void CautareEleviNotifier::publish(CautareEleviState s)
{
    m_state = std::move(s);
    Q_EMIT changed();
}

// A pending pause is cancelled before the length check, so shortening the text to one character
// also stops the search that was waiting.
void CautareEleviNotifier::cauta(const QString &text)
{
    m_pauza.cancel();
    const QString t = text.trimmed();
    if (t.size() < 2) {
        // Cancelling the pause does not touch a request already sent; without this its late reply
        // would refill the emptied result.
        m_generation.invalidate();
        publish(CautareEleviState());
        return;
    }
    m_pauza.start([this, t]() {
        // Loading is shown when the request starts, not while the user is typing.
        CautareEleviState loading;
        loading.kind = CautareEleviState::Kind::Loading;
        publish(loading);
        LatestRequest::deliver<QList<ElevSearchResult>>(
            this, m_generation, citesteCautare(FoiMatricole::Api(m_api).cautaElev(t)),
            [this](QList<ElevSearchResult> list) {
                // The default kind is Result, so a search without matches ends in the same state
                // as no search at all.
                CautareEleviState s;
                s.rezultate = std::move(list);
                publish(std::move(s));
            },
            [this](std::exception_ptr e) {
                CautareEleviState s;
                s.kind = CautareEleviState::Kind::Error;
                s.error = errorMessage(e);
                publish(std::move(s));
            });
    });
}

void CautareEleviNotifier::clear()
{
    m_pauza.cancel();
    m_generation.invalidate();
    publish(CautareEleviState());
}

// --- keys ---

size_t qHash(const DocumentFamilyArgs &a, size_t seed) { return qHashMulti(seed, a.id, int(a.nivel)); }

// Hashes the presence of the query apart from its text, since no query and an empty one are
// unequal keys that value_or would make look alike.
size_t qHash(const BazaProprieListaArgs &a, size_t seed)
{
    return qHashMulti(seed, a.page, a.query.has_value(), a.query.value_or(QString()));
}

// --- FoiMatricoleProviders ---

FoiMatricoleProviders::FoiMatricoleProviders(ApiService &api)
    : documentCompletProvider([a = &api](DocumentFamilyArgs k) { return incarcaDocument(a, k); })
    , bazaProprieListaProvider([a = &api](BazaProprieListaArgs k) { return incarcaBazaLista(a, std::move(k)); })
    , bazaProprieCautaProvider([a = &api](QString t) { return cautaBaza(a, std::move(t)); })
    , fmTemplateListaProvider([a = &api](std::optional<NivelFM> n) { return incarcaTemplateLista(a, n); })
    , fmTemplateObtineProvider([a = &api](qint64 id) { return incarcaTemplate(a, id); })
    , m_api(api)
{}

// The caller has to keep the pointer: if it is dropped at once, the next call builds a new
// notifier and loads page 1 again.
std::shared_ptr<FmListaNotifier> FoiMatricoleProviders::fmListaProvider() { return sharedWhileWatched(m_lista, m_api); }

std::shared_ptr<CautareEleviNotifier> FoiMatricoleProviders::cautareEleviProvider()
{
    return sharedWhileWatched(m_cautare, m_api);
}
