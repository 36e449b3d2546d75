/*
 * Shows the sign-in form, fills it from the remembered account or from an expired session, signs
 * the user in and then opens that user's home route. The form is built once; setTip() and setMod()
 * keep the chosen account kind and mode in step with their buttons, and resizeEvent() rearranges
 * the same widgets for the window's size. What the sign-in is doing comes back through
 * onAuthState(), which swaps the button for the waiting dots and shows the error. The user name
 * and the password are kept in the credential store, the county and the account kind in the
 * settings. The work that waits runs in coroutines that check whether the screen still exists
 * before touching it again.
 */
#include "modules/shell/screens/login_screen.h"

#include "core/app_constants.h"
#include "core/session/app_context.h"
#include "core/text/judete.h"
#include "modules/shell/screens/recuperare_dialog.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/card.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *fieldLabel(const QString &text)
{
    auto *l = new Label(text);
    AppTheme::setRole(l, "fieldLabel");
    return l;
}

// Made hidden; validate() sets its text and shows it.
QLabel *fieldError(const QString &name)
{
    auto *l = new Label;
    l->setObjectName(name);
    AppTheme::setRole(l, "fieldError");
    l->hide();
    return l;
}

QWidget *checkWithSubtitle(QCheckBox *box, const QString &subtitle)
{
    auto *w = new QWidget;
    auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 0);
    l->addWidget(box);
    auto *s = new Label(subtitle);
    s->setStyleSheet(AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 10pt; margin-left: 28px;")));
    l->addWidget(s);
    return w;
}

// Copies of the form's values, so that saving them does not need the screen. `tip` is the UserType
// as a number; the secretariat mode is not kept.
struct Remembered {
    QString user;
    QString parola;
    QString judet;
    int tip;
};

// Runs to its end even when the screen has gone meanwhile. The user name
// (a CNP for teachers and students) is personal data: it goes to the
// credential store with the password, never into the settings file.
QCoro::Task<void> writeRemembered(CredentialStore *store, Remembered r)
{
    // The plain copy leaves the settings only after the write to the store has come back. The
    // county and the account kind follow in the settings under their own keys.
    co_await store->write(LoginScreen::keyUser, r.user);
    QSettings().remove(LoginScreen::keyUser);
    co_await store->write(LoginScreen::keyParola, r.parola);
    QSettings s;
    s.setValue(LoginScreen::keyJudet, r.judet);
    s.setValue(LoginScreen::keyTipCont, r.tip);
}

// Clears the four keys, and the user name and the password in both places, so nothing is filled in
// at the next start. Like writeRemembered() it holds the store and not the screen.
QCoro::Task<void> removeRemembered(CredentialStore *store)
{
    co_await store->remove(LoginScreen::keyUser);
    QSettings().remove(LoginScreen::keyUser); // a plain copy of an older build
    co_await store->remove(LoginScreen::keyParola);
    QSettings s;
    s.remove(LoginScreen::keyParola); // a plaintext copy of an older build
    s.remove(LoginScreen::keyJudet);
    s.remove(LoginScreen::keyTipCont);
}

} // namespace

// buildUi() has to come first, since the slots connected after it write to the widgets. The auth
// state and the storage notice are then applied by hand, because the signals report only later
// changes.
LoginScreen::LoginScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("loginScreen"));
    buildUi();
    connect(&ctx.auth(), &AuthNotifier::stateChanged, this, &LoginScreen::onAuthState);
    connect(&ctx.credentials(), &CredentialStore::persistenceLost, this, &LoginScreen::updatePersistNotice);
    onAuthState(ctx.auth().state());
    updatePersistNotice();
    // Runs once control is back in the event loop; with m_user as its context the call is dropped
    // if the field is gone by then.
    QTimer::singleShot(0, m_user, qOverload<>(&QWidget::setFocus));
    _incarcaCredentialeSalvate();
}

// Builds the form once, with each part in a member if it changes later. The order of adding
// matters where widgets are moved by index: see m_optionsAt and the stretch of the left column.
void LoginScreen::buildUi()
{
    setAttribute(Qt::WA_StyledBackground, true);
    AppTheme::setRole(this, "screenBackground");
    auto *outer = Layouts::vbox(this, {0, 0, 0, 0});
    auto *area = Layouts::scrollArea();
    area->setObjectName(QStringLiteral("screenScroll"));
    outer->addWidget(area);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("loginContent"));
    AppTheme::setRole(content, "screenBackground");
    area->setWidget(content);
    auto *col = Layouts::vbox(content, {24, 12, 24, 12}, 8);
    col->addStretch();

    // The logo beside the name: one row of height less above the form.
    auto *brand = Layouts::hbox(nullptr, 12);
    brand->addStretch();
    auto *logo = Icons::label(QStringLiteral("school"), AppTheme::primary, 48);
    brand->addWidget(logo);
    auto *title = new Label(QStringLiteral("VELATRO III"));
    title->setObjectName(QStringLiteral("loginTitle"));
    title->setStyleSheet(AppTheme::css(QStringLiteral("color: {primary}; font-size: 26pt; font-weight: bold; letter-spacing: 2px;")));
    brand->addWidget(title);
    brand->addStretch();
    col->addLayout(brand);
    auto *subtitle = new Label(QStringLiteral("Sistemul informatic al Inspectoratului Școlar Județean"));
    m_subtitle = subtitle;
    subtitle->setStyleSheet(AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 12pt;")));
    col->addWidget(subtitle, 0, Qt::AlignHCenter);
    col->addSpacing(12);

    m_bar = new MessageBar;
    m_bar->setObjectName(QStringLiteral("loginMessageBar"));
    m_bar->setFixedWidth(420);
    col->addWidget(m_bar, 0, Qt::AlignHCenter);

    auto *card = new Card(nullptr, 24);
    m_card = card;
    card->setObjectName(QStringLiteral("loginCard"));
    card->setFixedWidth(kNarrowWidth);
    QVBoxLayout *b = card->body();
    b->setSpacing(8);
    auto *heading = new Label(QStringLiteral("Autentificare"));
    m_heading = heading;
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(AppTheme::css(QStringLiteral("color: {primary}; font-size: 18pt; font-weight: bold;")));
    b->addWidget(heading);
    b->addSpacing(4);

    // Two columns on a wide window (the account kind beside the fields), so
    // that the button and a refusal stay in sight on a laptop screen; one
    // column on a narrow one.
    m_columns = new QBoxLayout(QBoxLayout::TopToBottom);
    m_columns->setSpacing(8);
    auto *left = Layouts::vbox(nullptr, 8);
    auto *right = Layouts::vbox(nullptr, 8);
    m_columns->addLayout(left);
    m_columns->addLayout(right);
    b->addLayout(m_columns);
    // Account kind: three tiles in one bordered box; the modes sit under the
    // secretariat tile while it is chosen.
    left->addWidget(fieldLabel(QStringLiteral("Tip cont")));
    auto *kindBox = new QFrame;
    kindBox->setObjectName(QStringLiteral("tipContBox"));
    kindBox->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#tipContBox { border: 1px solid {border}; border-radius: 6px; background: white; }"
                                                        "QFrame#tipSep { background: {divider}; border: none; }")));
    auto *kl = Layouts::vbox(kindBox, {0, 0, 0, 0}, 0);
    struct KindRow {
        const char *name, *label, *icon;
        QColor color;
    };
    // The place in this list is the button's id, which is cast to UserType and also indexes
    // m_tipButtons, so the order must follow the enum. The secretariat has to stay at 0, where the
    // box of modes is put in.
    const KindRow kinds[] = {{"tipVelatro3", "Secretar unitate școlară", "building", AppTheme::indigo},
                             {"tipCadre", "Cadru didactic", "person", AppTheme::primary},
                             {"tipElev", "Elev / Părinte", "school", AppTheme::success}};
    auto *kindGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            auto *sep = new QFrame;
            sep->setObjectName(QStringLiteral("tipSep"));
            sep->setFixedHeight(1);
            kl->addWidget(sep);
        }
        auto *r = new QRadioButton(QString::fromUtf8(kinds[i].label));
        r->setObjectName(QString::fromLatin1(kinds[i].name));
        r->setIcon(Icons::icon(QString::fromLatin1(kinds[i].icon), kinds[i].color, 22));
        r->setIconSize(QSize(22, 22));
        const QColor c = kinds[i].color;
        // The last number of rgba() is the opacity out of 255, so 28 tints the chosen tile with
        // about 11% of its own colour.
        r->setStyleSheet(QStringLiteral("QRadioButton { padding: 9px 12px; border-radius: 5px; }"
                                        "QRadioButton:checked { background: rgba(%1,%2,%3,28); font-weight: 600; color: %4; }")
                             .arg(c.red())
                             .arg(c.green())
                             .arg(c.blue())
                             .arg(c.name()));
        kindGroup->addButton(r, i);
        m_tipButtons[i] = r;
        kl->addWidget(r);
        // Added right after the first tile and before the next separator, so the modes open under
        // the secretariat; setTip() hides the box for the other kinds.
        if (i == 0) {
            m_modBox = new QWidget;
            m_modBox->setObjectName(QStringLiteral("modBox"));
            auto *ml = Layouts::vbox(m_modBox, {36, 0, 12, 6}, 0);
            struct ModRow {
                const char *name, *label, *icon;
            };
            // As with the kinds, the place is the id that is cast to Velatro3Mod and indexes
            // m_modButtons.
            const ModRow mods[] = {{"modSecretar", "Secretariat", "apps"},
                                   {"modCatalog", "Administrare catalog", "table"},
                                   {"modBiblioteca", "Bibliotecă", "document"},
                                   {"modCantina", "Administrator cantină", "savings"}};
            auto *modGroup = new QButtonGroup(this);
            for (int m = 0; m < 4; ++m) {
                auto *mr = new QRadioButton(QString::fromUtf8(mods[m].label));
                mr->setObjectName(QString::fromLatin1(mods[m].name));
                mr->setIcon(Icons::icon(QString::fromLatin1(mods[m].icon), AppTheme::indigo, 18));
                mr->setStyleSheet(AppTheme::css(QStringLiteral("QRadioButton { padding: 3px 6px; font-size: 11pt; color: {indigo}; }")));
                modGroup->addButton(mr, m);
                m_modButtons[m] = mr;
                ml->addWidget(mr);
            }
            connect(modGroup, &QButtonGroup::idClicked, this, [this](int id) { setMod(Velatro3Mod(id)); });
            kl->addWidget(m_modBox);
        }
    }
    // idClicked comes from the user's clicks and not from setChecked(), so the setChecked() in
    // setTip() does not call back here.
    connect(kindGroup, &QButtonGroup::idClicked, this, [this](int id) { setTip(UserType(id)); });
    left->addWidget(kindBox);
    left->addSpacing(4);
    // The item at index 3, after the label, the box and the spacing. When resizeEvent() moves the
    // options here it inserts them at 3, so the stretch stays last and keeps them up under the
    // box.
    left->addStretch();

    right->addWidget(fieldLabel(QStringLiteral("Județ")));
    m_judet = new QComboBox;
    m_judet->setObjectName(QStringLiteral("judetCombo"));
    // The label is what the user reads, the code is the item's data; sign-in, saving and restoring
    // all go by the code.
    for (const Judet &j : Judete::all())
        m_judet->addItem(j.label(), j.cod);
    m_judet->setCurrentIndex(m_judet->findData(Judete::implicit().cod));
    m_judet->setMaxVisibleItems(14);
    right->addWidget(m_judet);

    m_userLabel = fieldLabel(QString());
    m_userLabel->setObjectName(QStringLiteral("userLabel"));
    right->addWidget(m_userLabel);
    m_user = new QLineEdit;
    m_user->setObjectName(QStringLiteral("userField"));
    right->addWidget(m_user);
    m_userError = fieldError(QStringLiteral("userError"));
    right->addWidget(m_userError);

    right->addWidget(fieldLabel(QStringLiteral("Parola")));
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("passwordField"));
    m_password->setPlaceholderText(QStringLiteral("Introduceți parola"));
    m_password->setEchoMode(QLineEdit::Password);
    m_eye = new QToolButton;
    m_eye->setObjectName(QStringLiteral("passwordEye"));
    m_eye->setCursor(Qt::PointingHandCursor);
    m_eye->setIcon(Icons::icon(QStringLiteral("eye"), AppTheme::textSecondary, 18));
    m_eye->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0 6px; }"));
    m_eye->setToolTip(QStringLiteral("Arată parola"));
    // A layout set on the line edit itself, so the eye sits inside the field at its right end; the
    // text margin of 28 below keeps a long password from running under it.
    auto *pwRow = Layouts::hbox(m_password, {0, 0, 4, 0});
    pwRow->addStretch();
    pwRow->addWidget(m_eye);
    m_password->setTextMargins(0, 0, 28, 0);
    connect(m_eye, &QToolButton::clicked, this, [this] {
        m_passwordShown = !m_passwordShown;
        m_password->setEchoMode(m_passwordShown ? QLineEdit::Normal : QLineEdit::Password);
        m_eye->setIcon(Icons::icon(m_passwordShown ? QStringLiteral("eyeOff") : QStringLiteral("eye"), AppTheme::textSecondary, 18));
        m_eye->setToolTip(m_passwordShown ? QStringLiteral("Ascunde parola") : QStringLiteral("Arată parola"));
    });
    right->addWidget(m_password);
    m_passwordError = fieldError(QStringLiteral("passwordError"));
    right->addWidget(m_passwordError);

    auto *forgot = new QPushButton(QStringLiteral("Am uitat parola"));
    forgot->setObjectName(QStringLiteral("forgotButton"));
    AppTheme::setRole(forgot, "text");
    forgot->setIcon(Icons::icon(QStringLiteral("help"), AppTheme::primary, 16));
    forgot->setCursor(Qt::PointingHandCursor);
    connect(forgot, &QPushButton::clicked, this, &LoginScreen::amUitatParola);
    right->addWidget(forgot, 0, Qt::AlignRight);

    // The remembering options; on a low window they go under the account kind.
    m_options = new QWidget;
    auto *options = Layouts::vbox(m_options, {0, 0, 0, 0}, 8);
    m_left = left;
    m_right = right;
    // The place of the options in the right column, kept for their way back. Nine items stand
    // before them, from the county label to the forgotten-password button, so it is 9; the refusal
    // box comes after them.
    m_optionsAt = right->count();
    right->addWidget(m_options);
    m_remember = new QCheckBox(QStringLiteral("Memorează credențialele"));
    m_remember->setObjectName(QStringLiteral("rememberCheck"));
    options->addWidget(checkWithSubtitle(m_remember, QStringLiteral("Data viitoare câmpurile vor fi pre-completate")));
    m_delete = new QCheckBox(QStringLiteral("Șterge credențialele salvate"));
    m_delete->setObjectName(QStringLiteral("deleteCheck"));
    m_delete->setStyleSheet(AppTheme::css(QStringLiteral("QCheckBox { color: {error}; }")));
    m_deleteBox = checkWithSubtitle(m_delete, QStringLiteral("Se vor șterge după autentificare"));
    // Offered only once a remembered account has been found; _incarcaCredentialeSalvate() shows
    // it.
    m_deleteBox->hide();
    options->addWidget(m_deleteBox);
    // The two boxes exclude each other, though both may be off. Unticking the other one emits its
    // toggled signal with false, which does nothing, so the pair does not loop.
    connect(m_remember, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_delete->setChecked(false);
    });
    connect(m_delete, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_remember->setChecked(false);
    });
    m_persistNotice = new Label(QStringLiteral("Pe acest calculator nu există un depozit securizat de parole: "
                                               "parola nu poate fi memorată (se păstrează doar până la închiderea aplicației)."));
    m_persistNotice->setObjectName(QStringLiteral("persistNotice"));
    m_persistNotice->setWordWrap(true);
    m_persistNotice->setStyleSheet(AppTheme::css(QStringLiteral("color: {warningDark}; font-size: 10pt;")));
    m_persistNotice->hide();
    options->addWidget(m_persistNotice);

    m_errorBox = new QFrame;
    m_errorBox->setObjectName(QStringLiteral("loginErrorBox"));
    m_errorBox->setStyleSheet(AppTheme::css(QStringLiteral(
        "QFrame#loginErrorBox { background: {errorTint}; border: 1px solid {errorTintStrong}; border-radius: 6px; }")));
    auto *el = Layouts::vbox(m_errorBox, {10, 8, 10, 8});
    m_errorText = new Label;
    m_errorText->setObjectName(QStringLiteral("loginErrorText"));
    // An error text is shown letter by letter: anything in it that looks like markup is not
    // interpreted.
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setWordWrap(true);
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setStyleSheet(AppTheme::css(QStringLiteral("color: {darkRed}; background: transparent; border: none;")));
    el->addWidget(m_errorText);
    m_errorBox->hide();
    right->addWidget(m_errorBox);

    right->addSpacing(4);
    // The two buttons stack, or stand side by side on a low window.
    m_buttons = new QBoxLayout(QBoxLayout::TopToBottom);
    m_buttons->setSpacing(8);
    right->addLayout(m_buttons);
    m_login = new QPushButton(QStringLiteral("Autentificare"));
    m_login->setObjectName(QStringLiteral("loginButton"));
    m_login->setIcon(Icons::icon(QStringLiteral("login"), Qt::white, 20));
    m_login->setCursor(Qt::PointingHandCursor);
    m_buttons->addWidget(m_login, 1);
    // Takes the place of the sign-in button while a request runs; onAuthState() shows one or the
    // other.
    m_dots = new PulsingDots;
    m_dots->setFixedHeight(40);
    m_dots->hide();
    m_buttons->addWidget(m_dots, 1);
    auto *cancel = new QPushButton(QStringLiteral("Renunțare"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    AppTheme::setRole(cancel, "outlinedDanger");
    cancel->setIcon(Icons::icon(QStringLiteral("cancel"), AppTheme::error, 18));
    cancel->setCursor(Qt::PointingHandCursor);
    m_buttons->addWidget(cancel, 1);

    // The returned task is dropped on purpose of the signal, and the coroutine runs on without it.
    // Enter in either field takes the same way as the button.
    connect(m_login, &QPushButton::clicked, this, [this] { _doLogin(); });
    connect(m_user, &QLineEdit::returnPressed, this, [this] { _doLogin(); });
    connect(m_password, &QLineEdit::returnPressed, this, [this] { _doLogin(); });
    connect(cancel, &QPushButton::clicked, this, &LoginScreen::renuntare);

    col->addWidget(card, 0, Qt::AlignHCenter);
    col->addSpacing(12);
    auto *footer = new Label(QStringLiteral("VELATRO III v") + AppConstants::version() + QStringLiteral(" (build ")
                             + QString::number(AppConstants::buildNumber()) + u')');
    footer->setObjectName(QStringLiteral("loginFooter"));
    AppTheme::setRole(footer, "footnote");
    col->addWidget(footer, 0, Qt::AlignHCenter);
    col->addStretch();

    m_modButtons[0]->setChecked(true);
    // Gives the user label and its placeholder their first text and shows the modes. It needs the
    // error box and the message bar as well, so it stands at the end.
    setTip(UserType::velatro3);
}

void LoginScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Two columns whenever they fit beside each other (an 800-wide window
    // included), so the whole form stays in sight; one column below that.
    const bool wide = width() >= kTwoColumnsWidth + 48;
    m_columns->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_columns->setSpacing(wide ? 28 : 8);
    // A window 800 px wide leaves 800 - 48 = 752 px, which the card takes unless kWideWidth is
    // smaller.
    m_card->setFixedWidth(wide ? qMin(kWideWidth, width() - 48) : kNarrowWidth);
    // A low window (800 x 600) drops what only repeats a name, the card's
    // heading and the line under the logo, and sets the buttons side by
    // side, so that the sign-in button is in sight without scrolling.
    const bool low = height() < kLowHeight;
    m_heading->setVisible(!low);
    m_subtitle->setVisible(!low);
    m_buttons->setDirection(low && wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // The remembering options fill the room under the account kind; the
    // focus still goes from the password to them and on to the buttons.
    QVBoxLayout *home = low && wide ? m_left : m_right;
    // The options move only when the wanted column does not hold them yet, so a resize that
    // changes nothing leaves the layouts alone. They are taken out of the other column first, as a
    // widget belongs in one layout at a time.
    if (home->indexOf(m_options) < 0) {
        (home == m_left ? m_right : m_left)->removeWidget(m_options);
        // Under the kind box (label, box, spacing), or back in its place.
        home->insertWidget(home == m_left ? 3 : m_optionsAt, m_options);
    }
}

void LoginScreen::setTip(UserType t)
{
    // The last attempt's error was about the other kind of account.
    if (t != m_tip && m_attempted) {
        // With the flag down, a later auth state that still carries the old error does not bring
        // the box back, apart from the notice of an expired session.
        m_attempted = false;
        m_errorBox->hide();
        m_bar->clear();
    }
    // The one place that changes the kind: clicks, the restored account and an expired session all
    // come through here, so the button, the modes and the field texts agree with m_tip. Students
    // and teachers sign in with a CNP, the secretariat with a user name.
    m_tip = t;
    m_tipButtons[int(t)]->setChecked(true);
    m_modBox->setVisible(t == UserType::velatro3);
    const bool person = t != UserType::velatro3;
    m_userLabel->setText(person ? QStringLiteral("CNP") : QStringLiteral("Utilizator"));
    m_user->setPlaceholderText(person ? QStringLiteral("CNP (13 cifre)") : QStringLiteral("Utilizator secretariat"));
}

void LoginScreen::setMod(Velatro3Mod m)
{
    m_mod = m;
    m_modButtons[int(m)]->setChecked(true);
}

// Draws the form from the auth state and may be called at any time, as the constructor and
// renuntare() do without a signal. An error counts only if this form has made an attempt or the
// session has expired; otherwise its text is set but stays hidden.
void LoginScreen::onAuthState(const AuthState &s)
{
    // An ended session's notice shows until the next attempt replaces it.
    const bool showError = s.error.has_value() && (m_attempted || m_ctx.auth().sessionExpired());
    m_errorText->setText(s.error.value_or(QString()));
    m_errorBox->setVisible(showError);
    m_login->setVisible(!s.isLoading);
    m_dots->setVisible(s.isLoading);
}

void LoginScreen::updatePersistNotice() { m_persistNotice->setVisible(!m_ctx.credentials().persistent()); }

// Only emptiness is checked. Spaces around the user name do not count, while a password of spaces
// does, because it is sent as typed. Both fields are looked at before returning, so both messages
// can show at once.
bool LoginScreen::validate()
{
    const bool userOk = !m_user->text().trimmed().isEmpty();
    const bool passOk = !m_password->text().isEmpty();
    m_userError->setText(QStringLiteral("Câmp obligatoriu"));
    m_userError->setVisible(!userOk);
    m_passwordError->setText(QStringLiteral("Câmp obligatoriu"));
    m_passwordError->setVisible(!passOk);
    for (QLineEdit *e : {m_user, m_password}) {
        // The style sheet looks at the `invalid` property only when the widget is polished, so
        // without these two calls the field would keep its former look.
        e->setProperty("invalid", e == m_user ? !userOk : !passOk);
        e->style()->unpolish(e);
        e->style()->polish(e);
    }
    return userOk && passOk;
}

// Validates, signs in, brings the remembered data up to date and leaves for the home screen. The
// screen may be destroyed during any of the waits, so later steps use the local context pointer
// and ask `self` before touching a member.
QCoro::Task<void> LoginScreen::_doLogin()
{
    AppContext *ctx = &m_ctx;
    // The loading test matters for the Enter key: the button is hidden during a request, but the
    // fields still accept input.
    if (ctx->auth().state().isLoading || !validate())
        co_return;
    QPointer<LoginScreen> self(this);
    m_attempted = true;
    // The fields are copied before the first wait, so what is saved afterwards is exactly what was
    // sent, even if the form was edited in between.
    const QString user = m_user->text().trimmed();
    const QString parola = m_password->text();
    const QString judet = m_judet->currentData().toString();
    const UserType tip = m_tip;
    const bool remove = m_delete->isChecked();
    const bool remember = m_remember->isChecked();
    const bool ok = co_await ctx->auth().loginDirect(user, parola, judet, tip, m_mod);
    // On a refusal nothing stored is changed; the message reaches the form through onAuthState().
    if (!ok || !self)
        co_return;
    // Leaving the remember box unticked also forgets: an account saved earlier is removed after a
    // sign-in without the tick, even if the delete box is off.
    if (remove || !remember) {
        co_await removeRemembered(&ctx->credentials());
    } else {
        Remembered fields;
        fields.user = user;
        fields.parola = parola;
        fields.judet = judet;
        fields.tip = int(tip);
        co_await writeRemembered(&ctx->credentials(), std::move(fields));
    }
    if (!self)
        co_return;
    // The session is read again after the store's waits, since it may have ended meanwhile;
    // without a session or a router there is nowhere to go.
    if (const std::optional<UserSession> &s = ctx->auth().session(); s && Router::instance())
        Router::instance()->go(Routes::home(*s));
}

// Empties the user name and the password and takes back the attempt, then redraws, which hides the
// refusal. The county, the account kind and the tick boxes stay as they are.
void LoginScreen::renuntare()
{
    m_user->clear();
    m_password->clear();
    m_attempted = false;
    onAuthState(m_ctx.auth().state());
}

// Gathers the saved account, moving plain copies on the way, and only then touches the form. An
// expired session is applied after it, so it has the last word on kind, county and user name.
QCoro::Task<void> LoginScreen::_incarcaCredentialeSalvate()
{
    QPointer<LoginScreen> self(this);
    AppContext *ctx = &m_ctx;
    CredentialStore *store = &ctx->credentials();
    QSettings s;
    const QVariant judet = s.value(keyJudet);
    const QVariant tip = s.value(keyTipCont);
    // An older build kept the user name and the password in plain settings:
    // move them to the credential store and delete the plain copies.
    const QVariant plainUser = s.value(keyUser);
    const QVariant plain = s.value(keyParola);
    if (plainUser.isValid() || plain.isValid()) {
        s.remove(keyUser);
        s.remove(keyParola);
        // Has the removal written to disk now, before the waits on the store, instead of leaving
        // it to the moment QSettings picks.
        s.sync();
    }
    QString user;
    // A plain copy wins over what the store holds and replaces it there; the store is read only
    // when the settings had no such key. The password below follows the same rule on its own.
    if (plainUser.isValid()) {
        user = plainUser.toString();
        if (!user.isEmpty())
            co_await store->write(keyUser, user);
    } else {
        user = (co_await store->read(keyUser)).value_or(QString());
    }
    std::optional<QString> parola;
    if (plain.isValid()) {
        parola = plain.toString();
        co_await store->write(keyParola, *parola);
    } else {
        parola = co_await store->read(keyParola);
    }
    // Asked only here, after the last wait, so that moving the plain copies is finished even when
    // the screen has closed.
    if (!self)
        co_return;
    // Without a user name nothing is filled in, not even a password that was found. A user name
    // without a password leaves the password field empty.
    if (!user.isEmpty()) {
        m_user->setText(user);
        m_password->setText(parola.value_or(QString()));
        if (judet.isValid()) {
            // findData() gives -1 for a code that is not in the list; the default county then
            // stays selected.
            const int idx = m_judet->findData(judet.toString());
            if (idx >= 0)
                m_judet->setCurrentIndex(idx);
        }
        bool okTip = false;
        const int t = tip.toInt(&okTip);
        // The number comes from a settings file, so it is tested before the cast: 7, or text that
        // is no number, is passed over. A value outside 0 to 2 would index past m_tipButtons in
        // setTip().
        if (tip.isValid() && okTip && t >= 0 && t <= 2)
            setTip(UserType(t));
        m_deleteBox->show();
        // Something was remembered, so the box starts ticked; otherwise the next sign-in would
        // remove it, see _doLogin().
        m_remember->setChecked(true);
    }
    // Back here because the session expired: the form keeps who was signed
    // in (kind, mode, county, user name); the password is typed again,
    // unless the remembered one belongs to that same account.
    if (const auto &was = ctx->auth().expiredSignIn(); was && ctx->auth().sessionExpired()) {
        // Compared before the fields below are overwritten, since afterwards the two would match
        // every time. The remembered password stays only if both the user name and the kind are
        // those of the expired session.
        if (m_user->text() != was->utilizator || m_tip != was->type)
            m_password->clear();
        setTip(was->type);
        setMod(was->mod);
        const int idx = m_judet->findData(was->judet);
        if (idx >= 0)
            m_judet->setCurrentIndex(idx);
        m_user->setText(was->utilizator);
        // Asked for later than the constructor's focus on the user name, so the password field
        // ends up with it: it is the one left to fill.
        QTimer::singleShot(0, m_password, qOverload<>(&QWidget::setFocus));
    }
    // Set before the signal goes out, so a slot that looks at the flag finds it true. Both happen
    // even when nothing was remembered, but not once the screen is gone.
    m_restoreDone = true;
    Q_EMIT restoreDone();
}

void LoginScreen::amUitatParola()
{
    AppContext *ctx = &m_ctx;
    const QString judet = m_judet->currentData().toString();
    // The secretariat resets by mode and county, starting from the user name already typed;
    // teachers and students go through the e-mail way, which gets the kind of account instead.
    RecuperareDialog *d = m_tip == UserType::velatro3
                              ? RecuperareDialog::forSecretariat(ctx->api(), m_mod, judet, m_user->text(), this)
                              : RecuperareDialog::forEmail(ctx->api(), m_tip, judet, this);
    // Only the secretariat's reset brings a user name and password to fill in; after the other one
    // the fields are left as they were and just the notice shows. Signing in is still up to the
    // user.
    connect(d, &RecuperareDialog::resetDone, this, [this](bool secretariat, const QString &user, const QString &parola) {
        if (secretariat) {
            m_user->setText(user);
            m_password->setText(parola);
        }
        m_bar->showSuccess(QStringLiteral("Parola a fost resetată. Te poți autentifica acum."), 4000);
    });
    d->open();
}
