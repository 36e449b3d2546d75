// The canteen reports screen (see the header).
#include "modules/cantina/screens/cantina_rapoarte_screen.h"

#include "core/clock.h"
#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "modules/cantina/cantina_rapoarte_pdf.h"
#include "modules/cantina/cantina_salvare.h"
#include "modules/cantina/cantina_valori.h"
#include "modules/cantina/screens/cantina_client_picker_dialog.h"
#include "modules/cantina/screens/cantina_common.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/tap_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "modules/cantina/cantina_api.h"
#include "ui/layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace json = boost::json;

namespace {

// The card comes back without a parent and without a click handler. The constructor connects it,
// adds it to m_cards and puts it into the page layout, which gives it an owner.
TapCard *reportCard(const QString &objectName, const QString &icon, const QString &title, const QString &subtitle)
{
    auto *card = new TapCard;
    card->setObjectName(objectName);
    card->setAccessibleName(title);
    card->setMinimumHeight(64);
    auto *row = Layouts::hbox(card, {16, 10, 16, 10}, 14);
    auto *lead = Icons::label(icon, AppTheme::primary, 28);
    row->addWidget(lead);
    auto *texts = Layouts::vbox(nullptr, 2);
    QLabel *t = plainLabel(title, QString(), QStringLiteral("cantinaReportTitle"));
    AppTheme::setRole(t, "itemTitle");
    QLabel *s = plainLabel(subtitle, QString(), QStringLiteral("cantinaReportSubtitle"));
    AppTheme::setRole(s, "secondaryText");
    s->setWordWrap(true);
    texts->addWidget(t);
    texts->addWidget(s);
    // The text column takes the spare width, so the PDF icon stays at the right edge however short
    // the title is.
    row->addLayout(texts, 1);
    auto *pdfIcon = Icons::label(QStringLiteral("pdf"), AppTheme::error, 24);
    row->addWidget(pdfIcon);
    return card;
}

// The whole road of one report: the data, the header, the layout, the file.
QCoro::Task<Cantina::Salvat> produce(std::function<QCoro::Task<QByteArray>()> build, QString fileName, QPointer<MessageBar> bar)
{
    // The builder, the file name and the bar pointer are by-value parameters, so they live in this
    // coroutine's frame and outlast the lambda that called produce, across both awaits.
    auto built = build();
    const QByteArray bytes = co_await std::move(built);
    // The bar is handed on as a weak pointer, and the callback tests it again when the path
    // arrives: the screen may have been closed while the file was being saved.
    auto saving = Cantina::salveazaSiDeschide(bytes, fileName, Cantina::Tipar::Fisier, QPointer<QObject>(bar.data()),
                                              [bar](const QString &path) {
                                                  if (bar)
                                                      bar->showSuccess(QStringLiteral("Salvat: ") + path, 6000);
                                              });
    const Cantina::Salvat s = co_await std::move(saving);
    // The success message has come from the callback by now. The result itself goes to the caller,
    // which looks at ok() to decide whether to show a failure.
    co_return s;
}

// A report's data, then the unit's header, then its layout.
template<typename T>
QCoro::Task<QByteArray> cuAntet(ApiService &api, QCoro::Task<T> data,
                                std::function<QByteArray(const json::object &, const T &)> layout)
{
    // The data call was made by the caller as an argument, while the header is asked for after the
    // data has arrived. If the data throws here, the header requests are not made at all.
    const T d = co_await std::move(data);
    auto header = CantinaRapoarteScreen::_antet(api);
    const json::object antet = co_await std::move(header);
    // The layout runs synchronously on references to two locals of this coroutine, so it must not
    // keep them after it returns.
    co_return layout(antet, d);
}

} // namespace

// The date fields write the chosen period straight into m_deLa and m_panaLa, and a register card
// reads both when it is clicked. The students card does not use them. m_message and m_progress are
// set before the first card is connected, since both report coroutines rely on them.
CantinaRapoarteScreen::CantinaRapoarteScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_deLa(Cantina::primaZiLuna())
    , m_panaLa(Cantina::azi())
{
    const Cantina::Page page = Cantina::makePage(ctx, this, QStringLiteral("cantinaRapoarteScreen"), QStringLiteral("Rapoarte"));
    m_message = page.message;

    QVBoxLayout *l = page.body;
    auto *period = Layouts::hbox(nullptr, 12);
    // The field gets the address of the member, so a date change needs no further handler here.
    // The same holds for the end of the period below.
    period->addWidget(_dateBtn(QStringLiteral("De la"), QStringLiteral("cantinaDeLa"), &m_deLa), 1);
    period->addWidget(_dateBtn(QStringLiteral("Până la"), QStringLiteral("cantinaPanaLa"), &m_panaLa), 1);
    l->addLayout(period);

    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("cantinaRapoarteProgress"));
    // A range from 0 to 0 makes Qt draw a moving bar without a percentage: a report has no
    // measurable steps.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    // The bar keeps its place while hidden: nothing moves when a report starts.
    QSizePolicy keep = m_progress->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_progress->setSizePolicy(keep);
    m_progress->hide();
    l->addWidget(m_progress);

    struct Def {
        const char *name;
        const char *icon;
        const char *title;
        const char *subtitle;
        Raport raport;
    };
    // The order of the entries is the order of the cards on the screen. A new register needs an
    // entry here, a value in Raport and a case in _registru.
    const Def defs[] = {
        {"cantinaRaportCasa", "cantinaPos", "Registru de casă (cod 14-4-7A)",
         "Încasări/plăți numerar, sold zilnic — OMFP 2634/2015", Raport::Casa},
        {"cantinaRaportFacturi", "cantinaReceipt", "Registru facturi & încasări",
         "Facturi emise în perioadă + încasat/rest de plată", Raport::Facturi},
        {"cantinaRaportBanca", "cantinaChart", "Registru încasări bancă", "Încasări prin bancă (OP/extras) în perioadă", Raport::Banca},
    };
    for (const Def &d : defs) {
        // Name and icon are plain ASCII, but title and subtitle hold Romanian letters and must be
        // read as UTF-8; fromLatin1 would garble them.
        TapCard *card = reportCard(QString::fromLatin1(d.name), QString::fromLatin1(d.icon), QString::fromUtf8(d.title),
                                   QString::fromUtf8(d.subtitle));
        // A copy for the lambda below: d refers to the local table, which is gone once the
        // constructor returns.
        const Raport r = d.raport;
        connect(card, &TapCard::clicked, this, [this, r] { _registru(r); });
        // setBusy disables what is in this list. A card left out would still look clickable during
        // a report, although the m_busy check would turn the click away.
        m_cards << card;
        l->addWidget(card);
    }

    auto *divider = Layouts::divider();
    l->addSpacing(6);
    l->addWidget(divider);
    QLabel *caption = plainLabel(QStringLiteral("Situații (independente de perioadă)"), QString(),
                                 QStringLiteral("cantinaSituatiiCaption"));
    AppTheme::setRole(caption, "secondaryText");
    l->addWidget(caption);
    TapCard *elevi = reportCard(QStringLiteral("cantinaRaportElevi"), QStringLiteral("people"),
                                QStringLiteral("Elevi pe plătitori (clienți)"),
                                QStringLiteral("Ce elevi sunt legați de un client (sau de toți clienții)"));
    // This card has its own handler because it needs a client chosen in a dialog, not the period
    // above.
    connect(elevi, &TapCard::clicked, this, [this] { _raportClientiElevi(); });
    m_cards << elevi;
    l->addWidget(elevi);
    l->addStretch();
}

// The string behind value is both the starting date and the place where later choices are written,
// so it has to live as long as the field's connection. Both callers pass a member of the screen.
DateField *CantinaRapoarteScreen::_dateBtn(const QString &label, const QString &objectName, QString *value)
{
    auto *f = new DateField(label, QStringLiteral("dd.MM.yyyy"));
    f->setObjectName(objectName);
    f->setAccessibleName(label);
    f->setRange(QDate(2020, 1, 1), QDate(2100, 1, 1));
    const QDate d = Cantina::dataDin(*value);
    // Text that gives no valid date shows today instead. The handler is connected after this call,
    // so filling the field does not write back into the string.
    f->setDate(d.isValid() ? d : Clock::today());
    // The two ends are not compared: a "De la" after "Până la" goes as chosen.
    connect(f, &DateField::dateChanged, this, [value](const QDate &d) {
        // An invalid date is ignored, and the string keeps the last valid choice.
        if (d.isValid())
            *value = Cantina::iso(d);
    });
    return f;
}

// The flag, the bar and the cards change together here. Both report coroutines call it with true
// before their request and with false once the result is in. The date fields are not touched and
// stay editable during a report.
void CantinaRapoarteScreen::setBusy(bool busy)
{
    m_busy = busy;
    m_progress->setVisible(busy);
    for (TapCard *c : m_cards)
        c->setEnabled(!busy);
}

// Static, with the service as a parameter, so that cuAntet can call it without a screen. The two
// requests run one after the other, and an exception from either ends the whole report through the
// awaiting coroutine.
QCoro::Task<json::object> CantinaRapoarteScreen::_antet(ApiService &api)
{
    auto antet = Cantina::Api(api).antet();
    const json::object a = co_await std::move(antet);
    auto setari = Cantina::Api(api).setari();
    const json::object s = co_await std::move(setari);
    co_return CantinaRapoartePdf::antet(a, s);
}

QCoro::Task<> CantinaRapoarteScreen::_registru(Raport raport)
{
    // Nothing suspends between this test and setBusy(true), so a second click cannot slip in
    // between them.
    if (m_busy)
        co_return;
    setBusy(true);
    ApiService &api = m_ctx.api();
    // The period is copied at the click. The date fields can still change while the report runs,
    // and the file name, the query and the layout must all speak of the same period.
    const QString deLa = m_deLa, panaLa = m_panaLa;
    std::function<QCoro::Task<QByteArray>()> build;
    QString name;
    switch (raport) {
    case Raport::Casa:
        // Both markers are filled in one call: a period from A to B gives Registru_casa_A_B.pdf.
        name = QStringLiteral("Registru_casa_%1_%2.pdf").arg(deLa, panaLa);
        // This lambda runs inside produce, not here. The strings are captured by value, while the
        // service is captured by reference and has to outlive the report.
        build = [&api, deLa, panaLa] {
            return cuAntet<json::object>(api, Cantina::Api(api).registruCasa(deLa, panaLa),
                                         [deLa, panaLa](const json::object &antet, const json::object &registru) {
                                             return CantinaRapoartePdf::registruCasa(antet, deLa, panaLa, registru);
                                         });
        };
        break;
    case Raport::Facturi:
        name = QStringLiteral("Registru_facturi_%1_%2.pdf").arg(deLa, panaLa);
        build = [&api, deLa, panaLa] {
            // T is json::array here and json::object for the cash register. It has to match both
            // what the call returns and what the layout takes.
            return cuAntet<json::array>(api, Cantina::Api(api).facturi(QStringLiteral("emisa"), deLa, panaLa),
                                        [deLa, panaLa](const json::object &antet, const json::array &facturi) {
                                            return CantinaRapoartePdf::registruFacturi(antet, deLa, panaLa, facturi);
                                        });
        };
        break;
    case Raport::Banca:
        name = QStringLiteral("Registru_incasari_banca_%1_%2.pdf").arg(deLa, panaLa);
        build = [&api, deLa, panaLa] {
            return cuAntet<json::array>(api, Cantina::Api(api).incasari(QStringLiteral("banca"), deLa, panaLa),
                                        [deLa, panaLa](const json::object &antet, const json::array &incasari) {
                                            return CantinaRapoartePdf::registruBanca(antet, deLa, panaLa, incasari);
                                        });
        };
        break;
    }
    QPointer<MessageBar> bar(m_message);
    // The request wraps the whole production, from fetching to saving, so a failure at any of
    // these steps is meant to come back in the same result.
    auto request = Cantina::request(this, nullptr, [build, name, bar] { return produce(build, name, bar); });
    const auto r = co_await std::move(request);
    // Without a result no member may be touched, so setBusy(false) is skipped as well.
    if (!r)
        co_return; // the screen is gone
    if (!r->ok())
        m_message->showError(r->failure);
    // Reached after success and after failure alike; otherwise a failed report would leave the
    // cards disabled.
    setBusy(false);
}

QCoro::Task<> CantinaRapoarteScreen::_raportClientiElevi()
{
    if (m_busy)
        co_return;
    // The dialog is a child of the screen and is deleted along with it, hence a guarded pointer
    // for each across the await.
    QPointer<_ClientPickerDialog> dialog(new _ClientPickerDialog(m_ctx, this));
    QPointer<CantinaRapoarteScreen> self(this);
    const int result = co_await Cantina::awaitDialog(dialog);
    // The dialog goes with the screen: look at either only while it lives.
    if (!self || !dialog)
        co_return;
    // The choice is copied out before the dialog is scheduled for deletion. Any result other than
    // Accepted counts as no choice.
    const std::optional<qint64> ales = result == QDialog::Accepted ? dialog->ales() : std::nullopt;
    dialog->deleteLater();
    // The check at the top was made before the dialog opened, so m_busy is tested again after the
    // wait.
    if (!ales || m_busy)
        co_return;
    setBusy(true);
    ApiService &api = m_ctx.api();
    // A positive id is passed on, and anything else becomes nullopt. Choosing 42 asks for client
    // 42, while 0 asks without a client, which is the all-clients case on the card. A cancelled
    // dialog has already returned above.
    const std::optional<qint64> id = *ales > 0 ? ales : std::nullopt;
    std::function<QCoro::Task<QByteArray>()> build = [&api, id] {
        // The layout function is passed as it is: there is no period to bind, so its parameters
        // are just the header and the data.
        return cuAntet<json::object>(api, Cantina::Api(api).raportClientiElevi(id), &CantinaRapoartePdf::clientiElevi);
    };
    QPointer<MessageBar> bar(m_message);
    // The file name is fixed, since this report has no period to put in it.
    auto request = Cantina::request(this, nullptr,
                                    [build, bar] { return produce(build, QStringLiteral("Elevi_pe_clienti.pdf"), bar); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (!r->ok())
        m_message->showError(r->failure);
    setBusy(false);
}
