#include "core/session/an_scolar_notifier.h"

#include <QPointer>

#include "core/net/api_service.h"

#include <algorithm>

QString AnScolarState::labelSelectat() const
{
    if (idSelectat < 1)
        return QStringLiteral("—");
    return QString::number(anSelectat) + u'/' + QString::number(anSelectat + 1);
}

AnScolarState AnScolarState::copyWith(std::optional<QList<json::object>> a, std::optional<qint64> id,
                                      std::optional<qint64> an, std::optional<bool> deschis, std::optional<bool> loading) const
{
    AnScolarState s = *this;
    if (a)
        s.ani = std::move(*a);
    if (id)
        s.idSelectat = *id;
    if (an)
        s.anSelectat = *an;
    if (deschis)
        s.catalogDeschis = *deschis;
    if (loading)
        s.isLoading = *loading;
    return s;
}

AnScolarNotifier::AnScolarNotifier(ApiService &api, QObject *parent)
    : QObject(parent)
    , m_api(api)
{}

void AnScolarNotifier::setState(AnScolarState s)
{
    m_state = std::move(s);
    Q_EMIT stateChanged(m_state);
}

qint64 AnScolarNotifier::lenientInt(const json::value *v)
{
    if (!v || v->is_null())
        return 0;
    bool ok = false;
    const qint64 n = jr::text(v).trimmed().toLongLong(&ok, 10);
    return ok ? n : 0;
}

QCoro::Task<void> AnScolarNotifier::load()
{
    // A sign-out while the years load drops them: they are the old session's.
    const quint64 generation = ++m_generation;
    setState(m_state.copyWith(std::nullopt, std::nullopt, std::nullopt, std::nullopt, true));
    QList<json::object> ani;
    // A request still pending when the context goes ends with a
    // cancellation after this notifier is gone: touch nothing then.
    QPointer<AnScolarNotifier> self(this);
    try {
        const json::array list = co_await m_api.getAniScolari();
        if (!self)
            co_return;
        for (const json::value &v : list) {
            if (v.is_object())
                ani.append(v.as_object());
        }
    } catch (const std::exception &) {
        if (!self)
            co_return;
        if (generation == m_generation)
            setState(m_state.copyWith(std::nullopt, std::nullopt, std::nullopt, std::nullopt, false));
        co_return;
    }
    if (generation != m_generation)
        co_return;
    std::stable_sort(ani.begin(), ani.end(), [](const json::object &a, const json::object &b) {
        return lenientInt(a.if_contains("id_an_scolar")) > lenientInt(b.if_contains("id_an_scolar"));
    });
    setState(m_state.copyWith(ani, std::nullopt, std::nullopt, std::nullopt, false));
    if (ani.isEmpty())
        co_return;
    auto curent = std::find_if(ani.cbegin(), ani.cend(),
                               [](const json::object &a) { return lenientInt(a.if_contains("an_curent")) == 1; });
    selectAn(curent != ani.cend() ? *curent : ani.first());
}

void AnScolarNotifier::selectAn(const json::object &an)
{
    // Only the number 1 opens the catalogue; a text "1" does not.
    bool deschis = false;
    if (const json::value *d = an.if_contains("catalog_deschis")) {
        if (d->is_int64())
            deschis = d->as_int64() == 1;
        else if (d->is_uint64())
            deschis = d->as_uint64() == 1;
        else if (d->is_double())
            deschis = d->as_double() == 1.0;
    }
    setState(m_state.copyWith(std::nullopt, lenientInt(an.if_contains("id_an_scolar")),
                              lenientInt(an.if_contains("an")), deschis, std::nullopt));
}

void AnScolarNotifier::selectKnown(qint64 idAnScolar, qint64 an)
{
    if (m_state.idSelectat > 0 || idAnScolar < 1 || an < 1)
        return;
    setState(m_state.copyWith(std::nullopt, idAnScolar, an, std::nullopt, std::nullopt));
}

void AnScolarNotifier::ensureLoaded()
{
    if (m_ensured || m_state.isLoading || m_state.idSelectat > 0)
        return;
    m_ensured = true;
    load();
}

void AnScolarNotifier::clear()
{
    ++m_generation;
    m_ensured = false;
    if (m_state.ani.isEmpty() && m_state.idSelectat == 0 && !m_state.isLoading)
        return;
    setState(AnScolarState{});
}
