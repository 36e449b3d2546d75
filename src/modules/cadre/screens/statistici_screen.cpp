/*
 * Shows one class in two steps: the list of its subjects and, once one is chosen, a card per
 * student with average, grades and absences. A click changes the state members and then calls
 * rebuild, which throws the whole page away and builds it anew from them; a chosen subject selects
 * the second page. The answer for a subject is kept unfiltered, and the filters are applied to it
 * at each rebuild, so changing them costs no request. Going back drops the pending request along
 * with the state it would have written.
 */
#include "modules/cadre/screens/statistici_screen.h"

#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/cadre/screens/cadre_common.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/tap_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

QLabel *centred(const QString &text, const QString &name)
{
    auto *l = new Label(text);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    AppTheme::setRole(l, "emptyStateLarge");
    return l;
}

QScrollArea *scrollOver(QWidget *inner, const QString &name)
{
    auto *scroll = Layouts::scrollArea();
    scroll->setObjectName(name);
    AppTheme::setRole(scroll, "transparent");
    scroll->setWidget(inner);
    return scroll;
}

// Marks the icon while a filter is set. The dot has radius 4.5 around (19, 5), so it spans 14.5 to
// 23.5 across and 0.5 to 9.5 down and stays inside the 24-pixel icon.
QIcon filterIcon(bool dot)
{
    QPixmap pm = Icons::pixmap(QStringLiteral("filter"), Qt::white, 24);
    if (dot) {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::amber);
        p.drawEllipse(QPointF(19, 5), 4.5, 4.5);
    }
    return QIcon(pm);
}

QString rgba(const QColor &c, double alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

} // namespace

// --- rules ---

std::optional<double> StatisticiClasaScreen::mediaOf(const json::object &row)
{
    // A missing average and a null one are the same case: the card gets no average label, and a
    // filter on the average drops the student.
    const json::value *v = jr::member(row, "media");
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_string()) {
        // Servers that send the average as text ("8.50").
        bool ok = false;
        const double d = jr::fromJson(v->get_string()).trimmed().toDouble(&ok);
        return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    return jr::numberOpt(v);
}

QStringList StatisticiClasaScreen::noteOf(const json::object &row)
{
    QStringList out;
    const json::value *v = jr::member(row, "note");
    if (!v)
        return out;
    if (v->is_array()) {
        // Texts are taken as they are and other values as JSON writes them: the number 9 and the
        // text "10" become the chips 9 and 10.
        for (const json::value &n : v->get_array())
            out << (n.is_string() ? jr::fromJson(n.get_string()) : QString::fromStdString(json::serialize(n)));
    } else if (v->is_string()) {
        // A list sent as one text, "8, 9, 10".
        for (const QString &n : jr::fromJson(v->get_string()).split(u',', Qt::SkipEmptyParts)) {
            // SkipEmptyParts removes truly empty pieces only; this check also drops blanks, so "8,
            // , 10" gives 8 and 10.
            if (!n.trimmed().isEmpty())
                out << n.trimmed();
        }
    }
    return out;
}

// Keeps the students that meet every filter that is set, in their original order; with no filter
// set, all rows pass.
QList<json::object> StatisticiClasaScreen::filtreaza(const QList<json::object> &elevi, const Filtre &f)
{
    QList<json::object> out;
    for (const json::object &row : elevi) {
        // A row without nr_note counts as 0 grades, so the filter 0 finds it.
        if (f.nrNote && jr::toInt(row, "nr_note", 0) != *f.nrNote)
            continue;
        if (f.media) {
            const std::optional<double> m = mediaOf(row);
            // No average means no match for any of the three operators, "<=" included.
            if (!m)
                continue;
            bool keep;
            // The equal case compares rounded values: a filter of 8 keeps 7.50 up to 8.49, and 7.5
            // is rounded to 8 and keeps the same rows. Any operator text other than ">=" and "="
            // is treated as "<=".
            if (f.operatorMedia == QLatin1String(">="))
                keep = *m >= *f.media;
            else if (f.operatorMedia == QLatin1String("="))
                keep = std::round(*m) == std::round(*f.media); // halves away from zero
            else
                keep = *m <= *f.media;
            if (!keep)
                continue;
        }
        out.append(row);
    }
    return out;
}

QColor StatisticiClasaScreen::culoareMedie(double media)
{
    if (media >= 9)
        return AppTheme::success;
    if (media >= 7)
        return AppTheme::primary;
    if (media >= 5)
        return AppTheme::warning;
    return AppTheme::error;
}

QString StatisticiClasaScreen::shortest(double v)
{
    // The C locale writes a point whatever the system language, so readMedia can read the text
    // back when the dialog shows it.
    QString s = QLocale::c().toString(v, 'g', QLocale::FloatingPointShortest);
    // Whole numbers get a decimal: 7 becomes 7.0, while 7.5 and exponent forms stay as they are.
    if (!s.contains(u'.') && !s.contains(u'e'))
        s += QStringLiteral(".0");
    return s;
}

// Builds the text of the filter band, for example "Note: 4 | Media >= 7.5"; with one filter set
// there is no separator.
QString StatisticiClasaScreen::descriere(const Filtre &f)
{
    QStringList parts;
    if (f.nrNote)
        parts << QStringLiteral("Note: ") + QString::number(*f.nrNote);
    if (f.media)
        parts << QStringLiteral("Media ") + f.operatorMedia + u' ' + shortest(*f.media);
    return parts.join(QStringLiteral(" | "));
}

std::optional<qint64> StatisticiClasaScreen::readNrNote(const QString &typed)
{
    bool ok = false;
    const qint64 n = typed.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<double> StatisticiClasaScreen::readMedia(const QString &typed)
{
    // A decimal point only: "7,5" does not read.
    bool ok = false;
    const double d = typed.trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// Works out the list at each call and leaves _elevi whole, so clearing the filters brings every
// student back. Before an answer has come the list is empty.
QList<json::object> StatisticiClasaScreen::_eleviFiltrati() const
{
    return _elevi ? filtreaza(*_elevi, m_filtre) : QList<json::object>();
}

// --- screen ---

StatisticiClasaScreen::StatisticiClasaScreen(AppContext &ctx, ClassRoom c, QList<Subject> s, QWidget *parent)
    : QWidget(parent)
    , classRoom(std::move(c))
    , subjects(std::move(s))
    , m_ctx(ctx)
    , m_appBar(new VelatroAppBar(ctx, QString()))
    , m_filterButton(appBarButton(QStringLiteral("eye"), QStringLiteral("Filtre"), QStringLiteral("statisticiFiltre")))
    , m_backButton(appBarButton(QStringLiteral("back"), QStringLiteral("Înapoi la discipline"), QStringLiteral("statisticiInapoi")))
{
    setObjectName(QStringLiteral("statisticiScreen"));
    QVBoxLayout *outer = pageColumn(this);
    m_backButton->setIcon(Icons::icon(QStringLiteral("arrowBack"), Qt::white));
    m_appBar->addAction(m_filterButton);
    m_appBar->addAction(m_backButton);
    outer->addWidget(m_appBar);
    // A fixed host for the changing page: rebuild swaps what is inside it, while the app bar above
    // stays.
    auto *body = new QWidget;
    m_body = Layouts::vbox(body, {0, 0, 0, 0}, 0);
    outer->addWidget(body, 1);
    connect(m_filterButton, &QToolButton::clicked, this, [this] { _showFiltreDialog(); });
    connect(m_backButton, &QToolButton::clicked, this, &StatisticiClasaScreen::backToSubjects);
    rebuild();
}

void StatisticiClasaScreen::backToSubjects()
{
    // Comes first so that an answer still under way is no longer accepted; otherwise it could fill
    // in a list for a subject the user has left.
    m_loads.invalidate();
    _disciplinaSelectata.reset();
    _elevi.reset();
    _isLoading = false;
    _error.reset();
    // Just the two values are cleared. The operator stays, so the dialog opens with the last one
    // still marked.
    m_filtre.nrNote.reset();
    m_filtre.media.reset();
    rebuild();
}

QCoro::Task<void> StatisticiClasaScreen::loadTask(Subject s)
{
    // The state is set before rebuild so that the spinner shows at once. The former _elevi may
    // still be there, but the loading and error cases are tested ahead of it.
    _isLoading = true;
    _error.reset();
    _disciplinaSelectata = s;
    rebuild();
    // The request gets its own copies of class and subject and so needs nothing from the screen
    // while it runs.
    const ClassRoom c = classRoom;
    auto request = LatestRequest::guard(this, &m_loads, Cadre::api(m_ctx), [c, s](const CadreApiService &api) {
        return api.getStatisticiClasa(c.anull.value_or(0), s.idDisciplina, c.idUnitSc.value_or(0),
                                      c.idJudet.value_or(0), c.numarClasa.value_or(0));
    });
    const auto r = co_await std::move(request);
    // Returns without touching the flag or the page: by then they belong to backToSubjects or to a
    // newer load.
    if (!r)
        co_return;
    // Every failure, a missing session included, reads as the one text below.
    const std::optional<json::object> &answer = r->value;
    if (answer) {
        _disciplina = jr::text(*answer, "disciplina");
        QList<json::object> rows;
        // An answer without "elevi" still counts as a success with an empty list, and entries that
        // are not objects are passed over.
        if (const json::array *a = jr::arrayAt(*answer, "elevi")) {
            for (const json::value &v : *a) {
                if (v.is_object())
                    rows.append(v.get_object());
            }
        }
        _elevi = std::move(rows);
    } else {
        _error = QStringLiteral("Nu s-au putut încărca statisticile. Verificați conexiunea la internet.");
    }
    // Cleared on success and on failure alike, and before rebuild, which would otherwise draw the
    // spinner again.
    _isLoading = false;
    rebuild();
}

// Draws app bar and page from the state members, so it has to follow each change to them.
void StatisticiClasaScreen::rebuild()
{
    const bool stats = _disciplinaSelectata.has_value();
    m_appBar->setTitle(stats ? QStringLiteral("Statistici — ") + _disciplina : QStringLiteral("Statistici ") + classRoom.numeClasa);
    m_filterButton->setVisible(stats);
    m_backButton->setVisible(stats);
    // A filter on 0 also counts: the test asks if a value is set, not what it is.
    const bool filtered = m_filtre.nrNote || m_filtre.media;
    m_filterButton->setIcon(filterIcon(filtered));
    m_filterButton->setProperty("hasDot", filtered);
    // The click that led here may come from a widget inside the old page, such as a subject card
    // or the retry button, so the page is deleted later and not during that signal.
    if (m_current) {
        m_body->removeWidget(m_current);
        m_current->deleteLater();
    }
    m_current = stats ? _buildStatistici() : _buildDisciplineList();
    m_body->addWidget(m_current);
}

QWidget *StatisticiClasaScreen::_buildDisciplineList()
{
    if (subjects.isEmpty())
        return centred(QStringLiteral("Nu aveți discipline în această clasă"), QStringLiteral("statisticiFaraDiscipline"));
    auto *inner = new QWidget;
    auto *l = Layouts::vbox(inner, {16, 16, 16, 16}, 10);
    for (int i = 0; i < subjects.size(); ++i) {
        const Subject s = subjects[i];
        auto *card = new TapCard;
        card->setObjectName(QStringLiteral("subject_%1").arg(i));
        card->setCursor(Qt::PointingHandCursor);
        auto *row = Layouts::hbox(card, {16, 14, 16, 14}, 14);
        auto *icon = Icons::label(QStringLiteral("book"), AppTheme::primary, 26);
        icon->setStyleSheet(QStringLiteral("border: none;"));
        auto *name = new Label(s.numeDisciplina);
        name->setTextFormat(Qt::PlainText);
        name->setStyleSheet(AppTheme::css(QStringLiteral("font-size: 12.5pt; font-weight: 600; color: {text}; border: none;")));
        auto *chev = Icons::label(QStringLiteral("chevron"), AppTheme::textHint, 22);
        chev->setStyleSheet(QStringLiteral("border: none;"));
        row->addWidget(icon);
        row->addWidget(name, 1);
        row->addWidget(chev);
        connect(card, &TapCard::clicked, this, [this, s] { _loadStatistici(s); });
        l->addWidget(card);
    }
    l->addStretch();
    return scrollOver(inner, QStringLiteral("statisticiDiscipline"));
}

QWidget *StatisticiClasaScreen::_buildStatistici()
{
    // The order of the cases matters: loading hides an earlier result, and an error hides rows
    // kept from an earlier load.
    if (_isLoading) {
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("statisticiLoading"));
        auto *l = new QVBoxLayout(w);
        l->addStretch();
        l->addWidget(new Spinner, 0, Qt::AlignCenter);
        l->addStretch();
        return w;
    }
    if (_error) {
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("statisticiError"));
        auto *l = new QVBoxLayout(w);
        l->addStretch();
        auto *icon = Icons::label(QStringLiteral("error"), AppTheme::error, 56);
        icon->setAlignment(Qt::AlignCenter);
        l->addWidget(icon);
        QLabel *text = centred(*_error, QStringLiteral("statisticiErrorText"));
        text->setStyleSheet(AppTheme::css(QStringLiteral("color: {textBody}; font-size: 13pt;")));
        l->addWidget(text);
        auto *retry = new QPushButton(QStringLiteral("Reîncearcă"));
        retry->setObjectName(QStringLiteral("statisticiRetry"));
        l->addWidget(retry, 0, Qt::AlignCenter);
        l->addStretch();
        connect(retry, &QPushButton::clicked, this, [this] {
            if (_disciplinaSelectata)
                _loadStatistici(*_disciplinaSelectata);
        });
        return w;
    }
    auto *w = new QWidget;
    auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 0);
    // Filtered once here, so the count in the band and the cards below come from the same rows.
    const QList<json::object> rows = _eleviFiltrati();
    if (m_filtre.nrNote || m_filtre.media) {
        auto *band = new QFrame;
        band->setObjectName(QStringLiteral("filtreBand"));
        band->setStyleSheet(AppTheme::css(QStringLiteral(
            "QFrame#filtreBand { background: {primaryTint}; border-bottom: 1px solid {primaryTintStrong}; }")));
        auto *bl = Layouts::hbox(band, {16, 8, 16, 8});
        auto *icon = Icons::label(QStringLiteral("filter"), AppTheme::primary, 20);
        auto *desc = new Label(descriere(m_filtre));
        desc->setObjectName(QStringLiteral("filtreDescriere"));
        desc->setTextFormat(Qt::PlainText);
        desc->setStyleSheet(AppTheme::css(QStringLiteral("color: {primaryDark};")));
        auto *count = new Label(QStringLiteral("%1 / %2")
                                    .arg(rows.size())
                                    .arg(FormatRo::count(_elevi ? qint64(_elevi->size()) : 0, QStringLiteral("elev"),
                                                         QStringLiteral("elevi"))));
        count->setObjectName(QStringLiteral("filtreNumar"));
        count->setStyleSheet(AppTheme::css(QStringLiteral("color: {primaryDark}; font-weight: bold;")));
        bl->addWidget(icon);
        bl->addWidget(desc, 1);
        bl->addWidget(count);
        l->addWidget(band);
    }
    if (rows.isEmpty()) {
        l->addWidget(centred(QStringLiteral("Niciun elev corespunde filtrelor"), QStringLiteral("statisticiNiciunElev")), 1);
        return w;
    }
    auto *inner = new QWidget;
    auto *il = Layouts::vbox(inner, {16, 12, 16, 16}, 10);
    // Cards are numbered by their place among the rows shown, so a student's number can change
    // with the filter.
    for (int i = 0; i < rows.size(); ++i)
        il->addWidget(_buildElevCard(rows[i], i + 1));
    il->addStretch();
    l->addWidget(scrollOver(inner, QStringLiteral("statisticiElevi")), 1);
    return w;
}

QWidget *StatisticiClasaScreen::_buildElevCard(const json::object &row, int number)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("elev_%1").arg(number));
    card->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#%1 { background: white; border-radius: 12px; border: 1px solid {divider}; }"))
                            .arg(card->objectName()));
    auto *l = Layouts::vbox(card, {16, 12, 16, 12}, 8);

    auto *first = Layouts::hbox(nullptr, 10);
    auto *badge = new Label(QString::number(number));
    badge->setObjectName(QStringLiteral("numar"));
    badge->setFixedSize(28, 28);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(AppTheme::css(QStringLiteral("background: {primary}; color: white; border-radius: 14px; font-weight: bold; "
                                                      "border: none; font-size: 10pt;")));
    auto *name = new Label(jr::text(row, "nume"));
    name->setObjectName(QStringLiteral("nume"));
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(AppTheme::css(QStringLiteral("font-size: 12.5pt; font-weight: 600; color: {text}; border: none;")));
    first->addWidget(badge);
    first->addWidget(name, 1);
    if (const std::optional<double> m = mediaOf(row)) {
        const QColor c = culoareMedie(*m);
        auto *media = new Label(QStringLiteral("Media: ") + QString::number(*m, 'f', 2));
        media->setObjectName(QStringLiteral("media"));
        media->setProperty("color", c.name());
        media->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 3px 10px; "
                                            "font-weight: bold; border: none;")
                                 .arg(c.name(), rgba(c, 0.15)));
        first->addWidget(media);
    }
    l->addLayout(first);

    auto *second = Layouts::hbox(nullptr, 8);
    // The number comes from nr_note and the chips from note, two separate fields; neither is
    // worked out from the other.
    auto *count = new Label(QStringLiteral("Note (") + QString::number(jr::toInt(row, "nr_note", 0)) + QStringLiteral("): "));
    count->setObjectName(QStringLiteral("nrNote"));
    count->setStyleSheet(AppTheme::css(QStringLiteral("color: {grey}; border: none;")));
    second->addWidget(count, 0, Qt::AlignTop);
    auto *chips = new QWidget;
    chips->setObjectName(QStringLiteral("note"));
    chips->setStyleSheet(QStringLiteral("border: none;"));
    auto *flow = new FlowLayout(chips, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    const QStringList note = noteOf(row);
    if (note.isEmpty()) {
        auto *dash = new Label(QStringLiteral("—"));
        dash->setObjectName(QStringLiteral("faraNote"));
        dash->setStyleSheet(AppTheme::css(QStringLiteral("color: {border}; border: none;")));
        flow->addWidget(dash);
    }
    for (const QString &n : note) {
        auto *chip = new Label(n);
        chip->setObjectName(QStringLiteral("nota"));
        chip->setTextFormat(Qt::PlainText);
        chip->setStyleSheet(AppTheme::css(QStringLiteral("background: {slateTint}; color: {slate}; border-radius: 8px; padding: 2px 8px; "
                                                         "border: none; font-weight: 600;")));
        flow->addWidget(chip);
    }
    second->addWidget(chips, 1);
    l->addLayout(second);

    auto *third = Layouts::hbox(nullptr, 8);
    // Missing counts read as 0, so a row without either field shows "Fără absențe".
    const qint64 mot = jr::toInt(row, "absente_motivate", 0);
    const qint64 nemot = jr::toInt(row, "absente_nemotivate", 0);
    const bool any = mot + nemot >= 1;
    auto *icon = new Label;
    icon->setObjectName(QStringLiteral("absenteIcon"));
    // Icon and text answer different questions. With 3 excused and 0 unexcused absences the icon
    // already has the bright error colour while the text stays grey; the first unexcused one turns
    // the text dark red.
    const QColor iconColor = any ? AppTheme::errorBright : AppTheme::textHint;
    icon->setProperty("color", iconColor.name());
    icon->setPixmap(Icons::pixmap(QStringLiteral("calendarOff"), iconColor, 18));
    icon->setStyleSheet(QStringLiteral("border: none;"));
    auto *abs = new Label;
    abs->setObjectName(QStringLiteral("absente"));
    QColor textColor(0x75, 0x75, 0x75);
    if (!any) {
        abs->setText(QStringLiteral("Fără absențe"));
    } else {
        abs->setText(QStringLiteral("Absențe: %1 (motivate: %2, nemotivate: %3)").arg(mot + nemot).arg(mot).arg(nemot));
        if (nemot >= 1)
            textColor = AppTheme::darkRed;
    }
    abs->setProperty("color", textColor.name());
    abs->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(textColor.name()));
    third->addWidget(icon);
    third->addWidget(abs, 1);
    l->addLayout(third);
    return card;
}

// Fills the fields from the current filters and returns as soon as the dialog is open; the filters
// change later, in the two button handlers.
QDialog *StatisticiClasaScreen::_showFiltreDialog()
{
    QVBoxLayout *l = nullptr;
    QDialog *d = Dialogs::frame(this, QStringLiteral("filtreDialog"), QStringLiteral("Filtre"), l, 440, 12);
    // The dialog deletes itself when closed, so a caller must not keep the returned pointer past
    // that.
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto *nrLabel = new Label(QStringLiteral("Număr note (exact)"));
    auto *nr = new QLineEdit(m_filtre.nrNote ? QString::number(*m_filtre.nrNote) : QString());
    nr->setObjectName(QStringLiteral("filtruNrNote"));
    nr->setPlaceholderText(QStringLiteral("ex: 2, 4, 6"));
    // A hint for on-screen keyboards, not a check: other text can still be typed, and readNrNote
    // decides.
    nr->setInputMethodHints(Qt::ImhDigitsOnly);
    l->addWidget(nrLabel);
    l->addWidget(nr);
    auto *mediaLabel = new Label(QStringLiteral("Media"));
    l->addWidget(mediaLabel);
    auto *row = new QHBoxLayout;
    auto *media = new QLineEdit(m_filtre.media ? shortest(*m_filtre.media) : QString());
    media->setObjectName(QStringLiteral("filtruMedia"));
    media->setPlaceholderText(QStringLiteral("ex: 5"));
    media->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    media->setMinimumHeight(38);
    row->addWidget(media, 1);
    row->addSpacing(12);
    auto *group = new QButtonGroup(d);
    group->setExclusive(true);
    // op is the value stored in the filter and compared in filtreaza, so it has to be spelled as
    // it is there; label is just what the button shows.
    const struct {
        const char *label;
        const char *op;
        const char *name;
    } segments[] = {{"\u2264", "<=", "opLe"}, {"=", "=", "opEq"}, {"\u2265", ">=", "opGe"}};
    auto *seg = Layouts::hbox(nullptr, 0);
    for (const auto &s : segments) {
        auto *b = new QPushButton(QString::fromUtf8(s.label));
        b->setObjectName(QString::fromLatin1(s.name));
        b->setProperty("op", QString::fromLatin1(s.op));
        b->setCheckable(true);
        b->setChecked(m_filtre.operatorMedia == QLatin1String(s.op));
        b->setFixedSize(56, 38);
        b->setStyleSheet(AppTheme::css(QStringLiteral(
            "QPushButton { border: 1px solid {slateLight}; border-radius: 0; padding: 0; "
            "min-width: 56px; max-width: 56px; min-height: 36px; max-height: 36px; background: white; color: {slate}; "
            "font-size: 15pt; }"
            "QPushButton:checked { background: {primary}; color: white; border-color: {primary}; }")));
        group->addButton(b);
        seg->addWidget(b);
    }
    row->addLayout(seg);
    l->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *reset = new QPushButton(QStringLiteral("Resetează"));
    reset->setObjectName(QStringLiteral("filtreReset"));
    AppTheme::setRole(reset, "text");
    auto *apply = new QPushButton(QStringLiteral("Aplică"));
    apply->setObjectName(QStringLiteral("filtreApply"));
    apply->setDefault(true);
    buttons->addWidget(reset);
    buttons->addWidget(apply);
    l->addLayout(buttons);

    // The handlers are tied to the dialog, so they check whether the screen still exists before
    // they write to it.
    QPointer<StatisticiClasaScreen> self(this);
    connect(reset, &QPushButton::clicked, d, [self, d] {
        d->accept();
        if (!self)
            return;
        self->m_filtre.nrNote.reset();
        self->m_filtre.media.reset();
        self->rebuild();
    });
    connect(apply, &QPushButton::clicked, d, [self, d, nr, media, group] {
        // The fields are read before accept, because they belong to the dialog that it closes.
        const std::optional<qint64> n = readNrNote(nr->text());
        const std::optional<double> m = readMedia(media->text());
        // Used if no segment is checked; it is also what filtreaza falls back to.
        QString op = QStringLiteral("<=");
        if (QAbstractButton *b = group->checkedButton())
            op = b->property("op").toString();
        d->accept();
        if (!self)
            return;
        // A field that is empty or does not read clears its filter: with 4 and "7,5" typed, the
        // number filter is 4 and the average filter is off.
        self->m_filtre.nrNote = n;
        self->m_filtre.media = m;
        self->m_filtre.operatorMedia = op;
        self->rebuild();
    });
    // open() does not block, unlike exec(), so the caller gets the dialog while it is still on
    // show.
    d->open();
    return d;
}
