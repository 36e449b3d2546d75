// The three data tabs of the class master over the list frame: addresses,
// register data and parents' contacts. Each form sends every field as typed
// (trimmed), in a fixed key order; a save the server refuses shows its
// message and leaves the list as it was.
#include "modules/cadre/screens/diriginte/diriginte_tabs.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/captioned_field.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/tap_card.h"
#include "ui/layouts.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Diriginte {

namespace {
// Fills the list frame for three kinds of student data and edits each in a form. Every constructor
// passes its own fetch to ListTab and starts the first load; ListTab then calls build() with the
// rows in place, which adds a summary band and one card per student. A click on a card opens the
// editor with that student's row, and its save callback turns the fields into a JSON body and
// passes the request to save(), whose success reloads the list. Rows are copied into the callbacks
// because a reload replaces the list they come from.
QString u(const char *s) { return QString::fromUtf8(s); }

// The top of the range is at least 1, because QProgressBar with a range of 0 to 0 shows a moving
// busy bar. With done 12 of 30 the range is 0 to 30 and the value 12; with 0 of 0 it is 0 to 1 and
// the bar stays empty. The value is capped at the top since QProgressBar ignores one outside its
// range.
QProgressBar *ratioBar(int done, int total, const QColor &color)
{
    auto *b = new QProgressBar;
    b->setObjectName(QStringLiteral("ratio"));
    b->setRange(0, qMax(total, 1));
    b->setValue(qMin(done, qMax(total, 1)));
    b->setTextVisible(false);
    b->setFixedHeight(8);
    b->setStyleSheet(QStringLiteral("QProgressBar { background: white; border: none; border-radius: 4px; }"
                                    "QProgressBar::chunk { background: %1; border-radius: 4px; }")
                         .arg(color.name()));
    return b;
}

// The label serves as placeholder and as the name read by screen readers; the visible caption is
// added by the caller with captioned(). The object name is the field's JSON key in the forms here.
QLineEdit *field(const QString &label, const QString &value, const QString &name)
{
    auto *e = new QLineEdit(value);
    e->setObjectName(name);
    e->setPlaceholderText(label);
    e->setAccessibleName(label);
    return e;
}

QLabel *heading(const QString &text)
{
    auto *h = new Label(text);
    h->setTextFormat(Qt::PlainText);
    h->setStyleSheet(AppTheme::css(QStringLiteral("font-weight: 700; font-size: 11pt; color: {primaryDark}; margin-top: 6px;")));
    return h;
}

// Copies the member with the JSON type the server gave it, so an identifier goes back in a save
// exactly as it came: a number stays a number. A missing member becomes an empty string.
json::value given(const json::object &e, std::string_view key)
{
    const json::value *v = jr::member(e, key);
    return v ? *v : json::value("");
}
} // namespace

// --- addresses ---

AdreseTab::AdreseTab(AppContext &ctx, MessageBar *bar, QWidget *parent)
    : ListTab(
        ctx, bar, [](const CadreApiService &s) { return s.getDiriginteAdrese(); }, parent)
{
    setObjectName(QStringLiteral("adreseTab"));
    // Starting the load here, after ListTab is fully constructed, makes render() reach this
    // class's build().
    _load();
}

// Counts first, because the band with the total stands above the cards. With 12 complete addresses
// among 30 students it reads "Adrese completate: 12 / 30" and the bar is 40% full. ListTab never
// calls this with an empty list.
void AdreseTab::build(QVBoxLayout *column)
{
    int filled = 0;
    for (const json::object &e : rows())
        filled += adresaCompletata(e) ? 1 : 0;
    const int n = int(rows().size());
    column->addWidget(band(QStringLiteral("home"), QStringLiteral("Adrese completate: %1 / %2").arg(filled).arg(n), AppTheme::teal,
                           AppTheme::tealTint, QStringLiteral("adreseBand"), ratioBar(filled, n, AppTheme::teal)));
    for (int i = 0; i < n; ++i) {
        // A copy, not a reference: the card's callback keeps it, and it must stay valid when a
        // later load replaces the rows.
        const json::object e = rows()[i];
        // The same test as in the count above, so the number of ticks always equals the number in
        // the band.
        const bool ok = adresaCompletata(e);
        QList<QWidget *> lines;
        for (const QString &line : liniiAdresa(e))
            lines << cardLine(line);
        column->addWidget(card(i,
                               ok ? iconCircle(QStringLiteral("tick"), AppTheme::success, AppTheme::successTint)
                                  : iconCircle(QStringLiteral("plus"), AppTheme::error, AppTheme::errorTint),
                               numeLista(e), lines, [this, e] { _editAdresa(e); }));
    }
}

// Pairs field i with entry i of campuriAdresa(), so the fields must have been created in that
// order; the loop ends with the shorter list. The student's identifier goes in first, as the
// server sent it, and only the typed texts are trimmed. The method has to stay static, since the
// save callback calls it without capturing this.
json::object AdreseTab::body(const json::object &elev, const QList<QLineEdit *> &fields)
{
    json::object b;
    b["cnp"] = given(elev, "cnp");
    const QList<CampAdresa> &campuri = campuriAdresa();
    for (int i = 0; i < campuri.size() && i < fields.size(); ++i)
        b[campuri[i].key] = jr::toJson(fields[i]->text().trimmed());
    return b;
}

// Builds one input per entry of campuriAdresa(), arranges them by the row table below and opens
// the form. The inputs sit in a scroll area because they need more height than a dialog should
// take.
QDialog *AdreseTab::_editAdresa(const json::object &elev)
{
    auto *content = Layouts::scrollArea();
    content->setMinimumHeight(420);
    auto *inner = new QWidget;
    inner->setObjectName(QStringLiteral("adresaFields"));
    inner->setStyleSheet(QStringLiteral("QWidget#adresaFields { background: transparent; }"));
    // Together with the transparent style of the inner widget this lets the dialog's own
    // background show through.
    content->viewport()->setAutoFillBackground(false);
    AppTheme::setRole(content, "transparentArea");
    auto *v = Layouts::vbox(inner, {0, 0, 8, 0}, 6);
    QList<QLineEdit *> fields;
    // Creation order matters: the row table and body() both find an input by its index. The rows
    // name the indices 0 to 15, so campuriAdresa() needs at least sixteen entries, and an entry
    // added after those needs a place in a row, or body() would send a field the user cannot see.
    for (const CampAdresa &c : campuriAdresa())
        fields << field(c.label, valoareAdresa(elev, c.key), QString::fromLatin1(c.key));
    // Rows of the form: single fields, and the few that share a line.
    const QList<QList<int>> layout{{0}, {1}, {2}, {3}, {4}, {5, 6, 7, 8}, {9}, {10}, {11}, {12, 13}, {14, 15}};
    QString section;
    for (const QList<int> &row : layout) {
        const QString s = campuriAdresa()[row.first()].sectiune;
        // A heading appears only where the section changes from the row before. The row's first
        // field decides, so fields that share a line, such as 5 to 8, should belong to one
        // section.
        if (s != section) {
            v->addWidget(heading(s));
            section = s;
        }
        auto *h = new QHBoxLayout;
        for (int i : row)
            h->addWidget(captioned(campuriAdresa()[i].label, fields[i]));
        v->addLayout(h);
    }
    v->addStretch();
    content->setWidget(inner);
    const json::object e = elev;
    // The callback checks this pointer before it calls save(), and its false tells formDialog()
    // that nothing was sent. The input pointers it also captures are children of the content and
    // live as long as the dialog.
    QPointer<AdreseTab> self(this);
    return formDialog(this, QStringLiteral("adresaForm"), u("Adresă — ") + numeFormular(elev), content, 550,
                      [self, e, fields](QDialog *d) {
                          if (!self)
                              return false;
                          // The texts are read into the body now, so the request does not depend
                          // on the input widgets, which disappear if the dialog is closed before
                          // the answer.
                          json::object b = body(e, fields);
                          self->save([b](const CadreApiService &s) { return s.saveDiriginteAdresa(b); }, d);
                          return true;
                      });
}

// --- register ---

RegistruTab::RegistruTab(AppContext &ctx, MessageBar *bar, QWidget *parent)
    : ListTab(
        ctx, bar, [](const CadreApiService &s) { return s.getDiriginteRegistru(); }, parent)
{
    setObjectName(QStringLiteral("registruTab"));
    // As in the address tab, the load waits for this constructor so that the right build() is
    // called.
    _load();
}

// Same shape as the address list: count, band, cards. A row with register data gets a tick and one
// summary line; one without gets a plus in the error colour and a hint in its place, so every card
// has exactly one line.
void RegistruTab::build(QVBoxLayout *column)
{
    int present = 0;
    for (const json::object &e : rows())
        present += registruPrezent(e) ? 1 : 0;
    const int n = int(rows().size());
    column->addWidget(band(QStringLiteral("book"), QStringLiteral("Registru completat: %1 / %2").arg(present).arg(n), AppTheme::brown,
                           AppTheme::brownTint, QStringLiteral("registruBand"), ratioBar(present, n, AppTheme::brown)));
    for (int i = 0; i < n; ++i) {
        const json::object e = rows()[i];
        const bool ok = registruPrezent(e);
        QList<QWidget *> lines;
        lines << (ok ? cardLine(linieRegistru(e)) : cardLine(u("Fără date registru"), AppTheme::textHint));
        column->addWidget(card(i,
                               ok ? iconCircle(QStringLiteral("tick"), AppTheme::success, AppTheme::successTint)
                                  : iconCircle(QStringLiteral("plus"), AppTheme::error, AppTheme::errorTint),
                               numeLista(e), lines, [this, e] { _editRegistru(e); }));
    }
}

// Edits number, volume and page, and checks the two numbers before anything is sent. A student
// without a register entry gets the same form with empty fields.
QDialog *RegistruTab::_editRegistru(const json::object &elev)
{
    // Points into elev and may be null; it is only used to fill in the starting texts and is not
    // captured by the save callback.
    const json::object *reg = jr::objectAt(elev, "registru");
    auto start = [reg](const char *key) { return reg ? jr::text(*reg, key) : QString(); };
    auto *content = new QWidget;
    auto *v = Layouts::vbox(content, {0, 0, 0, 0});
    // Lets only digits be typed, but also accepts an empty field and sets no limit on length, so a
    // value can still be too large; the save callback checks for that. One validator serves both
    // number fields and belongs to the content widget.
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), content);
    auto *numar = field(u("Număr"), start("numar"), QStringLiteral("numar"));
    numar->setValidator(digits);
    // No validator here: the volume is free text, so something like "II" can be entered, and it is
    // sent as text.
    auto *volumul = field(QStringLiteral("Volumul"), start("volumul"), QStringLiteral("volumul"));
    auto *pagina = field(QStringLiteral("Pagina"), start("pagina"), QStringLiteral("pagina"));
    pagina->setValidator(digits);
    v->addWidget(captioned(u("Număr"), numar));
    v->addWidget(captioned(QStringLiteral("Volumul"), volumul));
    v->addWidget(captioned(QStringLiteral("Pagina"), pagina));
    auto *problem = new Label;
    problem->setObjectName(QStringLiteral("formProblem"));
    problem->setWordWrap(true);
    AppTheme::setRole(problem, "errorText");
    // Hidden until a save is refused, so the form opens without an empty error line.
    problem->hide();
    v->addWidget(problem);
    // Copied out now because the save callback outlives this call, while elev is only a reference.
    const json::value cnp = given(elev, "cnp");
    QPointer<RegistruTab> self(this);
    return formDialog(this, QStringLiteral("registruForm"), u("Registru Matricol — ") + numeFormular(elev), content,
                      400, [self, cnp, numar, volumul, pagina, problem](QDialog *d) {
                          // Both numbers are converted before either is judged, and an empty
                          // optional marks a refused one.
                          const std::optional<qint64> nr = numarRegistru(numar->text());
                          const std::optional<qint64> pag = numarRegistru(pagina->text());
                          // A number the register cannot hold is refused here
                          // rather than sent as 0.
                          if (!nr || !pag) {
                              // If both are refused, the number is reported first and the page
                              // only on the next attempt; the focus goes to the field named in the
                              // message.
                              problem->setText(!nr ? u("„Număr” este prea mare.") : u("„Pagina” este prea mare."));
                              problem->show();
                              (!nr ? numar : pagina)->setFocus();
                              // The dialog stays open with the typed values, and formDialog()
                              // turns the save button on again.
                              return false;
                          }
                          // Clears the message of an earlier attempt before this one is sent.
                          problem->hide();
                          if (!self)
                              return false;
                          json::object b;
                          b["cnp"] = cnp;
                          // Both optionals are known to hold a value at this point. The two
                          // numbers go out as JSON integers, unlike the volume between them.
                          b["numar"] = *nr;
                          b["volumul"] = jr::toJson(volumul->text().trimmed());
                          b["pagina"] = *pag;
                          self->save([b](const CadreApiService &s) { return s.saveDiriginteRegistru(b); }, d);
                          return true;
                      });
}

// --- parents' contacts ---

ContacteTab::ContacteTab(AppContext &ctx, MessageBar *bar, QWidget *parent)
    : ListTab(
        ctx, bar, [](const CadreApiService &s) { return s.getDiriginteContacte(); }, parent)
{
    setObjectName(QStringLiteral("contacteTab"));
    _load();
}

// Shows two separate counts, students with an email and students whose parents receive
// notifications, so it builds its own band with two chips where the other tabs use a ratio bar.
// Below it each card shows its contact state through the circle and up to three lines.
void ContacteTab::build(QVBoxLayout *column)
{
    int cuEmail = 0;
    int primesc = 0;
    for (const json::object &e : rows()) {
        cuEmail += areEmail(e) ? 1 : 0;
        primesc += primesteEmail(e) ? 1 : 0;
    }
    auto *b = new QFrame;
    b->setObjectName(QStringLiteral("contacteBand"));
    b->setAttribute(Qt::WA_StyledBackground, true);
    b->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#contacteBand { background: {purpleTint}; border-radius: 10px; }")));
    auto *h = Layouts::hbox(b, {12, 8, 8, 8});
    h->addWidget(statChip(QStringLiteral("mail"), QStringLiteral("Cu email"), QString::number(cuEmail),
                          AppTheme::deepPurple, AppTheme::deepPurpleTint, QStringLiteral("chipEmail")));
    h->addWidget(statChip(QStringLiteral("bell"), QStringLiteral("Primesc notif."), QString::number(primesc),
                          AppTheme::success, AppTheme::successTint, QStringLiteral("chipNotif")));
    h->addStretch();
    auto *refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("refresh"));
    refresh->setIcon(Icons::icon(QStringLiteral("refresh"), AppTheme::purple));
    refresh->setToolTip(u("Reîncarcă"));
    refresh->setAutoRaise(true);
    // The button sits in the column that the load rebuilds, so each successful load replaces it
    // with a new one; this connection ends with the old button.
    connect(refresh, &QToolButton::clicked, this, [this] { _load(); });
    h->addWidget(refresh);
    column->addWidget(b);
    for (int i = 0; i < rows().size(); ++i) {
        const json::object e = rows()[i];
        const bool notif = primesteEmail(e);
        const bool mail = areEmail(e);
        // Notifications are tested before the email: a row that receives them shows the bell, one
        // that only has an address shows the envelope in the warning colour, and one with neither
        // shows the person in the error colour.
        QLabel *circle = notif  ? iconCircle(QStringLiteral("bell"), AppTheme::success, AppTheme::successTint)
                         : mail ? iconCircle(QStringLiteral("mail"), AppTheme::warning, AppTheme::warningTint)
                                : iconCircle(QStringLiteral("person"), AppTheme::error, AppTheme::errorTint);
        // Records the chosen state on the label, since the picture itself cannot be asked for it.
        // The conditions repeat those of the icon above and must be changed together with them.
        circle->setProperty("state", notif  ? QStringLiteral("bell")
                                     : mail ? QStringLiteral("mail")
                                            : QStringLiteral("person"));
        // Each line is added only if there is something to show. A row with phone, email and
        // active notifications gets three lines; a row with none of these shows just the name.
        QList<QWidget *> lines;
        const QString tel = jr::text(e, "telefon");
        if (!tel.isEmpty())
            lines << cardLine(QStringLiteral("Tel: ") + tel);
        if (mail)
            lines << cardLine(QStringLiteral("Email: ") + jr::text(e, "email"));
        if (notif)
            lines << cardLine(QStringLiteral("Email activ"), AppTheme::success, true);
        column->addWidget(card(i, circle, numeLista(e), lines, [this, e] { _editContact(e); }));
    }
}

// Edits the parent's phone, email and notification choice. Unlike the other two forms it
// identifies the student by "id_elevi_siiir" and not by "cnp".
QDialog *ContacteTab::_editContact(const json::object &elev)
{
    auto *content = new QWidget;
    auto *v = Layouts::vbox(content, {0, 0, 0, 0});
    auto *tel = field(u("Telefon Părinte"), jr::text(elev, "telefon"), QStringLiteral("telefon"));
    tel->addAction(Icons::icon(QStringLiteral("contactPhone"), AppTheme::grey), QLineEdit::LeadingPosition);
    // Input hints guide an on-screen keyboard and do not check the text, here or for the email
    // below; both values are sent as typed, apart from trimming.
    tel->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    auto *email = field(u("Email Părinte"), jr::text(elev, "email"), QStringLiteral("email"));
    email->addAction(Icons::icon(QStringLiteral("mail"), AppTheme::grey), QLineEdit::LeadingPosition);
    email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    auto *sw = new QCheckBox(u("Primește notificări pe email"));
    sw->setObjectName(QStringLiteral("primescEmail"));
    sw->setChecked(primesteEmail(elev));
    v->addWidget(captioned(u("Telefon Părinte"), tel));
    v->addWidget(captioned(u("Email Părinte"), email));
    v->addWidget(sw);
    // Copies the identifier with its JSON type, like given(), but a missing one becomes null here
    // and not an empty string. The lambda runs at once, so the reference to elev is not kept.
    const json::value id = [&elev] {
        const json::value *x = jr::member(elev, "id_elevi_siiir");
        return x ? *x : json::value(nullptr);
    }();
    QPointer<ContacteTab> self(this);
    return formDialog(this, QStringLiteral("contactForm"), u("Contact — ") + numeFormular(elev), content, 400,
                      [self, id, tel, email, sw](QDialog *d) {
                          // Same contract as in the other forms: false for nothing sent, true once
                          // the request is handed to save().
                          if (!self)
                              return false;
                          json::object b;
                          b["id_elevi_siiir"] = id;
                          b["telefon"] = jr::toJson(tel->text().trimmed());
                          b["email"] = jr::toJson(email->text().trimmed());
                          // The checkbox travels as the number 1 or 0, not as a JSON boolean.
                          b["primesc_email"] = sw->isChecked() ? 1 : 0;
                          self->save([b](const CadreApiService &s) { return s.saveDiriginteContact(b); }, d);
                          return true;
                      });
}

} // namespace Diriginte
