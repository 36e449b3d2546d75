/*
 * Shows a school unit's record as a form, loads it from the service and writes it back. One table
 * describes the fields: buildForm makes a widget for each row and files it in m_fields under its
 * record key, and loading and saving both go through that map. The first showEvent queues
 * _incarca, which the status view's retry can run again; _salveaza gathers the texts and, once the
 * write succeeds, ends in close(true). Both coroutines copy the token and cod from the current
 * session and pass their request through LatestRequest::guard, whose empty result means stop
 * without touching the screen.
 */
#include "modules/contracte/screens/date_unitate_screen.h"

#include "core/session/app_context.h"
#include "modules/contracte/contracte_admin_service.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/growing_text_edit.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace Contracte {

namespace {
// One row per form field. The key names the value in the record and the widget in m_fields; key
// and icon are read as Latin-1, label and hint as UTF-8, so diacritics belong only in the last
// two.
struct Camp {
    const char *key;
    const char *label;
    const char *icon;
    const char *hint;
    // Applied to single-line fields only; the address editor uses neither this nor the icon.
    Qt::InputMethodHints input;
};

// The record's fields, as the form shows them.
const Camp kCampuri[] = {
    {"UNITATEA_PJ", "Denumirea unității de învățământ *", "school", "ex: LICEUL TEORETIC „VASILE ALECSANDRI” BACĂU", Qt::ImhNone},
    {"cif", "Cod fiscal (CIF/CUI) *", "badge", "", Qt::ImhDigitsOnly},
    {"sirues", "Cod SIRUES", "badge", "", Qt::ImhDigitsOnly},
    {"adresa", "Adresa completă", "home", "Strada, nr., localitate, județ", Qt::ImhNone},
    {"telefon", "Telefon", "person", "", Qt::ImhDialableCharactersOnly},
    {"email", "Email", "mail", "", Qt::ImhEmailCharactersOnly},
    {"www", "Website", "apps", "https://...", Qt::ImhUrlCharactersOnly},
    {"isj_denumire", "Denumire ISJ", "building", "ex: Inspectoratul Școlar Județean Bacău", Qt::ImhNone},
};

// The headings start with an emoji, hence the font swap before the role is set.
QLabel *sectiune(const QString &text)
{
    auto *l = plainLabel(text);
    l->setFont(emojiFont(l->font()));
    AppTheme::setRole(l, "heading");
    return l;
}

// A null or any other kind of widget gives an empty string, because qobject_cast yields null for
// both.
QString fieldText(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        return e->toPlainText();
    return {};
}

// Counterpart of fieldText: a null widget is skipped, so a record key without a field does no harm
// while loading.
void setFieldText(QWidget *w, const QString &t)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(t);
    else if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        e->setPlainText(t);
}
} // namespace

// The form is built before any request starts, so m_fields is complete by the time _incarca writes
// into it.
DateUnitateScreen::DateUnitateScreen(AppContext &ctx, ContracteAdminService &admin, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_admin(admin)
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("dateUnitateScreen"));
    auto *l = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    l->addWidget(new VelatroAppBar(ctx, QStringLiteral("Date unitate școlară")));
    m_bar->setObjectName(QStringLiteral("dateUnitateMesaj"));
    l->addWidget(m_bar);
    m_status = new StatusView(buildForm());
    m_status->setObjectName(QStringLiteral("dateUnitateStatus"));
    // A QCoro task starts at once and runs on after its Task object is dropped, so nothing has to
    // keep t.
    connect(m_status, &StatusView::retryRequested, this, [this] {
        auto t = _incarca();
        Q_UNUSED(t);
    });
    // The request waits for the first show, so the loading state is set here to match m_loading,
    // which starts true.
    m_status->showLoading();
    l->addWidget(m_status, 1);
}

// Works in two passes: first every row of kCampuri gets its widget, then the sections place them
// by key. A row added to the table must also be placed through labelled below, or its widget stays
// without a parent and is never seen.
QWidget *DateUnitateScreen::buildForm()
{
    auto *scroll = Layouts::scrollArea();
    auto *page = new QWidget;
    AppTheme::setRole(page, "transparent");
    auto *outer = Layouts::hbox(page, {16, 16, 16, 16});
    auto *column = new QWidget;
    column->setMaximumWidth(720);
    outer->addWidget(column, 1);
    auto *l = Layouts::vbox(column, {0, 0, 0, 0}, 10);

    auto *notice = new QFrame;
    notice->setObjectName(QStringLiteral("dateUnitateAtentie"));
    // The selector names the frame because QLabel is itself a QFrame: a bare QFrame rule would
    // also draw the border around the icon and the text.
    notice->setStyleSheet(AppTheme::css(QStringLiteral(
        "QFrame#dateUnitateAtentie { background: {amberTint}; border: 1px solid {amber}; border-radius: 8px; }")));
    auto *nl = new QHBoxLayout(notice);
    auto *icon = Icons::label(QStringLiteral("info"), AppTheme::warningDark, 22);
    nl->addWidget(icon, 0, Qt::AlignTop);
    auto *nt = plainLabel(QStringLiteral("Atenție: aceste date apar în antetul TUTUROR documentelor generate (SCIM, Foi Matricole, Contracte, "
                                         "Secretariat). Modificările intră în vigoare imediat pentru toate modulele."));
    nt->setWordWrap(true);
    nl->addWidget(nt, 1);
    l->addWidget(notice);

    for (const Camp &c : kCampuri) {
        const QString key = QString::fromLatin1(c.key);
        QWidget *field;
        // The address may take several lines, which a QLineEdit cannot hold.
        if (key == QLatin1String("adresa")) {
            auto *e = new GrowingTextEdit(nullptr, 2);
            e->setPlaceholderText(QString::fromUtf8(c.hint));
            // Otherwise Tab would type a tab character and keyboard users could not leave the
            // field.
            e->setTabChangesFocus(true);
            field = e;
        } else {
            auto *e = new QLineEdit;
            e->setPlaceholderText(QString::fromUtf8(c.hint));
            e->setInputMethodHints(c.input);
            e->addAction(Icons::icon(QString::fromLatin1(c.icon), AppTheme::grey), QLineEdit::LeadingPosition);
            field = e;
        }
        field->setObjectName(QStringLiteral("dateUnitate_") + key);
        m_fields.insert(key, field);
    }
    // Needs m_fields already filled and a key that is in the table. qstrcmp compares the
    // characters, since the same literal may have different addresses.
    auto labelled = [this](const char *key) {
        auto *box = new QWidget;
        auto *bl = Layouts::vbox(box, {0, 0, 0, 0}, 4);
        for (const Camp &c : kCampuri) {
            if (qstrcmp(c.key, key) == 0) {
                auto *lab = plainLabel(QString::fromUtf8(c.label));
                AppTheme::setRole(lab, "fieldLabel");
                lab->setBuddy(m_fields.value(QString::fromLatin1(key)));
                bl->addWidget(lab);
            }
        }
        bl->addWidget(m_fields.value(QString::fromLatin1(key)));
        return box;
    };
    auto row = [](QWidget *a, QWidget *b) {
        auto *w = new QWidget;
        auto *rl = Layouts::hbox(w, {0, 0, 0, 0}, 12);
        rl->addWidget(a, 1);
        rl->addWidget(b, 1);
        return w;
    };
    l->addWidget(sectiune(QStringLiteral("🏫 Identitate")));
    l->addWidget(labelled("UNITATEA_PJ"));
    l->addWidget(row(labelled("cif"), labelled("sirues")));
    l->addWidget(sectiune(QStringLiteral("📍 Adresă")));
    l->addWidget(labelled("adresa"));
    l->addWidget(sectiune(QStringLiteral("📞 Contact")));
    l->addWidget(row(labelled("telefon"), labelled("email")));
    l->addWidget(labelled("www"));
    l->addWidget(sectiune(QStringLiteral("🏛️ Autoritate")));
    l->addWidget(labelled("isj_denumire"));

    auto *buttons = new QHBoxLayout;
    m_cancel = new QPushButton(Icons::icon(QStringLiteral("cancel"), AppTheme::primary), QStringLiteral("Anulează"));
    m_cancel->setObjectName(QStringLiteral("dateUnitateAnuleaza"));
    AppTheme::setRole(m_cancel, "secondary");
    m_save = new QPushButton(Icons::icon(QStringLiteral("save"), AppTheme::white), QStringLiteral("Salvează"));
    m_save->setObjectName(QStringLiteral("dateUnitateSalveaza"));
    m_save->setDefault(true);
    m_saveSpinner = new Spinner(18, AppTheme::primary);
    m_saveSpinner->hide();
    connect(m_cancel, &QPushButton::clicked, this, [this] { close(false); });
    connect(m_save, &QPushButton::clicked, this, [this] {
        auto t = _salveaza();
        Q_UNUSED(t);
    });
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_saveSpinner);
    buttons->addWidget(m_save);
    l->addSpacing(8);
    l->addLayout(buttons);
    // Takes up the spare height, so the form stays at the top of a tall window.
    l->addStretch();
    scroll->setWidget(page);
    return scroll;
}

void DateUnitateScreen::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Show events come again whenever the page returns to view; a second load then would overwrite
    // what the user has typed.
    if (m_started)
        return;
    m_started = true;
    // After the first frame, so the page shows before the request goes out.
    QTimer::singleShot(0, this, [this] {
        auto t = _incarca();
        Q_UNUSED(t);
    });
}

QString DateUnitateScreen::valoare(const QString &key) const { return fieldText(m_fields.value(key)); }

// Reads the session anew on each run, so a retry after signing in again uses the new token.
QCoro::Task<void> DateUnitateScreen::_incarca()
{
    const std::optional<UserSession> s = m_ctx.auth().session();
    if (!s) {
        m_loading = false;
        m_status->showError(QStringLiteral("Sesiune lipsă"));
        co_return;
    }
    m_loading = true;
    m_status->showLoading();
    // The request captures copies of these rather than the screen itself.
    ContracteAdminService *admin = &m_admin;
    const QString token = s->token;
    const QString judet = s->cod;
    auto guarded = LatestRequest::guard(
        this, &m_loads, [admin, token, judet] { return admin->fetchDateUnitateRaw(token, judet); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(guarded);
    // Not even m_loading is changed here: the state is left to whoever owns it now.
    if (!r)
        co_return;
    m_loading = false;
    if (!r->ok()) {
        m_status->showError(r->failure);
        co_return;
    }
    // A missing or null value empties its field, so a reload leaves no text from an earlier one.
    // For example, a record without "www" clears the website.
    for (const QString &key : ContracteAdminService::cheiUnitate) {
        const json::value *v = r->value->if_contains(key.toStdString());
        setFieldText(m_fields.value(key), v && !v->is_null() ? jr::text(v) : QString());
    }
    m_status->showContent();
    if (auto *first = m_fields.value(QStringLiteral("UNITATEA_PJ")))
        first->setFocus();
}

// Keeps the flag, both buttons and the spinner in step. Cancel is blocked too, so the page is not
// closed from it while a write is pending.
void DateUnitateScreen::setSaving(bool saving)
{
    m_saving = saving;
    m_cancel->setEnabled(!saving);
    m_save->setEnabled(!saving);
    m_saveSpinner->setVisible(saving);
}

QCoro::Task<void> DateUnitateScreen::_salveaza()
{
    const std::optional<UserSession> s = m_ctx.auth().session();
    // The disabled button stops a second click; m_saving also stops a direct second call, as this
    // method is public.
    if (!s || m_saving)
        co_return;
    setSaving(true);
    json::object fields;
    // Every key of the list is sent, blank ones included, so clearing a field reaches the record.
    // Outer spaces are dropped: " 123 " goes out as "123".
    for (const QString &key : ContracteAdminService::cheiUnitate)
        fields[key.toStdString()] = jr::toJson(valoare(key).trimmed());
    ContracteAdminService *admin = &m_admin;
    const QString token = s->token;
    const QString judet = s->cod;
    // No generation counter is passed, unlike in _incarca: m_saving already lets only one save
    // run.
    auto guarded = LatestRequest::guard(
        this, nullptr,
        [admin, fields = std::move(fields), token, judet] { return admin->updateDateUnitate(fields, token, judet); },
        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return;
    if (!r->ok()) {
        // The typed text stays in the form and the buttons come back, so the user can try again.
        setSaving(false);
        m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    m_bar->showSuccess(salvatText, salvatMs);
    close(true);
}

// Hides QWidget::close() within this class. The signal goes out first, then the page is popped
// with the same value. The visibility test keeps a hidden screen from popping a page that is not
// its own, and without a Router only the signal is sent.
void DateUnitateScreen::close(bool salvat)
{
    Q_EMIT inchis(salvat);
    Router *router = Router::instance();
    if (router && router->canPop() && isVisible())
        router->popWith(QVariant(salvat));
}

} // namespace Contracte
