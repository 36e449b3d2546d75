// The rows are loaded first and the averages after them, in a step whose
// failure only leaves the averages blank; both show together. The detail
// table keeps the row list and a list of the indices that pass the filters,
// so a keystroke recomputes indices, never widgets.
#include "modules/rapoarte/screens/carnet_raport_screen.h"

#include "core/clock.h"
#include "core/net/api_service.h"
#include "core/session/an_scolar_notifier.h"
#include "core/session/app_context.h"
#include "core/session/auth_notifier.h"
#include "core/text/format_ro.h"
#include "documents/carnet/pdf_carnet_service.h"
#include "modules/rapoarte/carnet_raport_export.h"
#include "modules/rapoarte/rapoarte_api.h"
#include "platform/desktop.h"
#include "platform/private_files.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>

using namespace CarnetRaport;

// A table over the screen's own lists: the cell function reads them as they
// are at each paint.
class RaportTableModel : public QAbstractTableModel {
public:
    using Cell = std::function<QVariant(int row, int column, int role)>;
    // The model stores only the headers; the row count and the cells come from the two functions,
    // which read the screen's lists. It is given the screen as parent so that it does not outlive
    // what those functions capture.
    RaportTableModel(QStringList headers, std::function<int()> rows, Cell cell, QObject *parent)
        : QAbstractTableModel(parent)
        , m_headers(std::move(headers))
        , m_rows(std::move(rows))
        , m_cell(std::move(cell))
    {}
    // Announces changed texts, not a changed number of columns, although columnCount() is the
    // length of this list. A new list must therefore be as long as the old one; the matrix passes
    // coloane + 3 entries both times.
    void setHeaders(QStringList h)
    {
        m_headers = std::move(h);
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(m_headers.size()) - 1);
    }
    // Nothing is stored here to change, so the pair is empty: it makes the views drop what they
    // know and ask for the row count again. Call it after the lists behind the functions have
    // changed.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : m_rows(); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_headers.size()); }
    QVariant data(const QModelIndex &i, int role) const override
    {
        // Only validity is checked. The cell functions index the lists without a range test and
        // rely on the view knowing the current row count.
        return i.isValid() ? m_cell(i.row(), i.column(), role) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
            return m_headers[section];
        // The row numbers and the other roles keep Qt's default answer.
        return QAbstractTableModel::headerData(section, o, role);
    }

private:
    QStringList m_headers;
    std::function<int()> m_rows;
    Cell m_cell;
};

namespace {
QString u(const char *s) { return QString::fromUtf8(s); }

// The common look of the three tables. Columns start out fitted to their contents; the matrix and
// the detail table switch that off afterwards.
QTableView *table(RaportTableModel *model, const QString &name)
{
    auto *v = new QTableView;
    v->setObjectName(name);
    v->setModel(model);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    v->setSelectionMode(QAbstractItemView::NoSelection);
    v->verticalHeader()->hide();
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    v->setAlternatingRowColors(true);
    v->setMinimumHeight(200);
    return v;
}

QLabel *heading(const QString &text, const QString &name = QString())
{
    auto *l = new Label(text);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(AppTheme::css(QStringLiteral("font-size: 12.5pt; font-weight: 700; color: {primaryDark};")));
    return l;
}

QLabel *note(const QString &text)
{
    auto *l = new Label(text);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setStyleSheet(AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;")));
    return l;
}

// A subject's name on at most three lines of the column's width, the last
// cut with an ellipsis.
QString wrapped(const QString &text, const QFontMetrics &fm, int width)
{
    // Fills lines greedily. If ten characters fit, "Limba și literatura română modernă" gives
    // "Limba și", "literatura", and the rest, "română modernă", which is then cut with an
    // ellipsis.
    QStringList lines;
    QString line;
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    for (int i = 0; i < words.size(); ++i) {
        const QString next = line.isEmpty() ? words[i] : line + u' ' + words[i];
        // The first word is accepted even when it is too wide; otherwise an empty line would be
        // stored ahead of it. It is shortened at the end like any other line.
        if (fm.horizontalAdvance(next) <= width || line.isEmpty()) {
            line = next;
            continue;
        }
        lines << line;
        line = words[i];
        // With two lines complete, all the remaining words go on the third, whatever their width,
        // and the loop stops.
        if (lines.size() == 2) {
            line = words.mid(i).join(u' ');
            break;
        }
    }
    // Empty text has no words, so no line is added and the result is empty.
    if (!line.isEmpty())
        lines << line;
    for (QString &l : lines)
        l = fm.elidedText(l, Qt::ElideRight, width);
    return lines.join(u'\n');
}

// Only the weight is set, so the view fills in family and size from its own font.
QVariant bold()
{
    QFont f;
    f.setBold(true);
    return f;
}
} // namespace

// Works in two modes. With a fixed class the selection is made from the arguments and loading
// starts by itself; otherwise the user picks from a list fetched here. The tables are created
// once, and a later load only replaces the lists they read.
CarnetRaportScreen::CarnetRaportScreen(AppContext &ctx, Args args, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_args(std::move(args))
    , m_bar(new MessageBar)
    , m_body(new QStackedWidget)
{
    setObjectName(QStringLiteral("carnetRaportScreen"));
    auto *outer = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    if (!m_args.embedded)
        outer->addWidget(new VelatroAppBar(m_ctx, u("Note și absențe (carnet)")));

    auto *head = new QWidget;
    auto *hl = Layouts::hbox(head, {16, 10, 16, 10});
    if (isFixed()) {
        auto *icon = Icons::label(QStringLiteral("chart"), AppTheme::teal, 22);
        hl->addWidget(icon);
        hl->addWidget(new Label(u("Statistici din timpul anului — Clasa ")));
        auto *name = new Label(FormatRo::stripClasa(m_args.clasaNume.value_or(QString())));
        name->setObjectName(QStringLiteral("clasaNume"));
        // The class name comes from the arguments, so it is shown as plain text and a "<" in it is
        // not read as markup.
        name->setTextFormat(Qt::PlainText);
        AppTheme::setRole(name, "strong");
        hl->addWidget(name);
        hl->addStretch();
        m_load = new QPushButton(Icons::icon(QStringLiteral("refresh"), Qt::white), u("Reîncarcă"));
        // Builds an object with the two keys that loadTask() and exportTask() read from a class
        // row, so both modes go on alike. isFixed() must imply that idClasaSiiir holds a value,
        // since it is dereferenced here without a test.
        json::object c;
        c["id_clasa_siiir"] = jr::toJson(*m_args.idClasaSiiir);
        c["denumire_clasa"] = jr::toJson(m_args.clasaNume.value_or(QString()));
        m_selected = c;
        m_classesLoading = false;
    } else {
        hl->addWidget(new Label(QStringLiteral("Clasa")));
        m_classes = new QComboBox;
        m_classes->setObjectName(QStringLiteral("clasaPicker"));
        m_classes->setMinimumWidth(220);
        hl->addWidget(m_classes);
        m_classesBusy = new QProgressBar;
        m_classesBusy->setRange(0, 0);
        m_classesBusy->setFixedSize(220, 4);
        hl->addWidget(m_classesBusy);
        m_load = new QPushButton(Icons::icon(QStringLiteral("download"), Qt::white), u("Încarcă"));
        hl->addStretch();
        // The combo's index is used directly as an index in m_classList, so the two must be filled
        // in the same order. Choosing a class loads nothing until the button is pressed.
        connect(m_classes, &QComboBox::activated, this, [this](int i) {
            if (i >= 0 && i < m_classList.size())
                m_selected = m_classList[i];
        });
    }
    m_load->setObjectName(QStringLiteral("incarca"));
    m_load->setMinimumWidth(150);
    connect(m_load, &QPushButton::clicked, this, [this] { _incarca(); });
    // With a fixed class the button goes after the stretch, at the right edge. Otherwise position
    // 3 puts it behind the label, the combo and the progress bar, and ahead of the stretch.
    hl->insertWidget(isFixed() ? hl->count() : 3, m_load);
    outer->addWidget(head);
    auto *line = Layouts::divider();
    outer->addWidget(line);
    outer->addWidget(m_bar);

    // Body: loading, empty, data.
    auto *busy = spinnerPage(36);
    // The pages are selected by number elsewhere, so the order in which they are added matters: 0
    // is the spinner, 1 the empty page, 2 the data.
    m_body->addWidget(busy);
    auto *empty = new QWidget;
    empty->setObjectName(QStringLiteral("raportGol"));
    auto *el = new QVBoxLayout(empty);
    el->addStretch();
    auto *book = Icons::label(QStringLiteral("book"), AppTheme::textHint, 56);
    book->setAlignment(Qt::AlignCenter);
    el->addWidget(book);
    auto *et = new Label(u("Alege o clasă și apasă „Încarcă\"."));
    et->setObjectName(QStringLiteral("emptyText"));
    et->setAlignment(Qt::AlignCenter);
    AppTheme::setRole(et, "emptyState");
    el->addWidget(et);
    el->addStretch();
    m_body->addWidget(empty);

    auto *scroll = Layouts::scrollArea();
    auto *inner = new QWidget;
    auto *v = Layouts::vbox(inner, {16, 12, 16, 16}, 8);

    // Summary.
    m_summaryModel = new RaportTableModel(
        {u("Nr."), QStringLiteral("Carnet"), u("Numele și prenumele"), QStringLiteral("Discipline"),
         QStringLiteral("Note"), u("Absențe"), QStringLiteral("Motiv."), QStringLiteral("Nemotiv."), u("Corigențe"),
         QStringLiteral("Media gen."), QStringLiteral("CNP")},
        [this] { return int(m_summary.size()); },
        [this](int r, int c, int role) -> QVariant {
            const Sumar &s = m_summary[r];
            // The averages arrive apart from the rows and are joined by CNP. The contains() test
            // comes first, so that painting a student without averages does not add an entry
            // through operator[]; such a student has a null `mg`.
            const json::object *m = m_medii.elevi.contains(s.cnp) ? &m_medii.elevi[s.cnp] : nullptr;
            const json::value *mg = m ? jr::member(*m, "media_generala") : nullptr;
            if (role == Qt::DisplayRole) {
                switch (c) {
                case 0:
                    return r + 1;
                case 1:
                    // This column has no text: its icon and its tooltip are answered under their
                    // own roles below.
                    return QString();
                case 2:
                    return s.nume;
                case 3:
                    return s.nrDiscipline;
                case 4:
                    return s.note;
                case 5:
                    return s.abs;
                case 6:
                    return s.mot;
                case 7:
                    return s.nem;
                case 8:
                    return s.corigente;
                case 9:
                    return fmtMedie(mg);
                case 10:
                    return s.cnp;
                }
            } else if (role == Qt::ForegroundRole) {
                // Colour marks at least one unexcused absence, at least one failed subject, or an
                // average of zero. A missing average is a different case from zero and is shown
                // blank.
                if (c == 7 && s.nem >= 1)
                    return AppTheme::error;
                if (c == 8 && s.corigente >= 1)
                    return AppTheme::warningDark;
                if (c == 9 && esteZero(mg))
                    return AppTheme::error;
            } else if (role == Qt::FontRole) {
                // The average is bold on every row, the number of failed subjects only from 1
                // upwards.
                if (c == 9 || (c == 8 && s.corigente >= 1))
                    return bold();
            } else if (c == 1 && role == Qt::DecorationRole) {
                return Icons::icon(QStringLiteral("pdf"), AppTheme::error);
            } else if (c == 1 && role == Qt::ToolTipRole) {
                return u("Listează carnetul elevului ") + s.nume;
            }
            return {};
        },
        this);
    // The icon is chosen from the object name: one containing "Excel" gets the table icon, any
    // other the PDF icon, so renaming a button can change its icon. Each button also joins
    // m_exports, the list setBusy() switches on and off.
    auto exportButton = [this](const QString &text, const QString &name, std::function<void()> run) {
        auto *b = new QPushButton(Icons::icon(name.contains(QLatin1String("Excel")) ? QStringLiteral("table") : QStringLiteral("pdf"),
                                              AppTheme::primary),
                                  text);
        b->setObjectName(name);
        AppTheme::setRole(b, "text");
        connect(b, &QPushButton::clicked, this, [run] { run(); });
        m_exports << b;
        return b;
    };
    auto titled = [](QLabel *title, QPushButton *button) {
        auto *w = new QWidget;
        auto *h = Layouts::hbox(w, {0, 6, 0, 0});
        h->addWidget(title);
        h->addStretch();
        h->addWidget(button);
        return w;
    };
    m_summaryTitle = heading(QString(), QStringLiteral("sumarTitle"));
    v->addWidget(titled(m_summaryTitle, exportButton(QStringLiteral("Export PDF (sumar)"),
                                                     QStringLiteral("exportSumar"), [this] { _exportSumarPdf(); })));
    m_summaryView = table(m_summaryModel, QStringLiteral("sumarTable"));
    v->addWidget(m_summaryView);
    // The record-book icon of a row, by click or by Enter.
    auto carnet = [this](const QModelIndex &i) {
        // Only the icon column reacts. The CNP is handed on instead of the row number, because a
        // later load can put another student in that row.
        if (i.isValid() && i.column() == 1 && i.row() < m_summary.size())
            _carnetPdf(m_summary[i.row()].cnp);
    };
    connect(m_summaryView, &QTableView::clicked, this, carnet);
    connect(m_summaryView, &QTableView::activated, this, carnet);
    v->addWidget(note(u("Media generală: 0 = corigent / repetent / amânat · gol = ciclu primar (fără medii). Nu reprezintă "
                        "rezultate finale.")));

    // Averages matrix.
    QStringList matrixHeaders{u("Nr."), u("Numele și prenumele")};
    // D1, D2 and so on hold the places until showData() brings the subjects' names. The layout is
    // number, name, the `coloane` subject columns, then CNP at index coloane + 2.
    for (int k = 1; k <= coloane; ++k)
        matrixHeaders << QStringLiteral("D%1").arg(k);
    matrixHeaders << QStringLiteral("CNP");
    m_matrixModel = new RaportTableModel(
        matrixHeaders, [this] { return int(m_summary.size()); },
        [this](int r, int c, int role) -> QVariant {
            const Sumar &s = m_summary[r];
            // The fixed columns return early, so the search for averages below is made for subject
            // columns only.
            if (c == 0)
                return role == Qt::DisplayRole ? QVariant(r + 1) : QVariant();
            if (c == 1)
                return role == Qt::DisplayRole ? QVariant(s.nume) : QVariant();
            if (c == coloane + 2)
                return role == Qt::DisplayRole ? QVariant(s.cnp) : QVariant();
            const json::object *e = m_medii.elevi.contains(s.cnp) ? &m_medii.elevi[s.cnp] : nullptr;
            const json::object *medii = e ? jr::objectAt(*e, "medii") : nullptr;
            // The averages are keyed by the subject's number written as text. Two columns precede
            // the subjects, so column 2 reads key "1" and column 5 reads key "4". A missing
            // student, object or key leaves `val` null.
            const json::value *val = medii ? jr::member(*medii, QByteArray::number(c - 1).toStdString()) : nullptr;
            if (role == Qt::DisplayRole)
                return fmtMedie(val);
            if (role == Qt::TextAlignmentRole)
                return int(Qt::AlignCenter);
            if (esteZero(val) && role == Qt::ForegroundRole)
                return AppTheme::error;
            if (esteZero(val) && role == Qt::FontRole)
                return bold();
            return {};
        },
        this);
    v->addWidget(titled(heading(u("Medii anuale pe disciplină (catalogul clasei)")),
                        exportButton(QStringLiteral("Export PDF (medii)"), QStringLiteral("exportMedii"),
                                     [this] { _exportMediiPdf(); })));
    v->addWidget(note(u("0 = corigent / scutit la disciplină · gol = primar / fără medie. Nu reprezintă rezultate finale.")));
    m_matrixView = table(m_matrixModel, QStringLiteral("mediiTable"));
    // Replaces the fitting mode set in table(), under which the widths given in showData() would
    // not hold. The fixed height leaves room for names wrapped on up to three lines.
    m_matrixView->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_matrixView->horizontalHeader()->setFixedHeight(64);
    m_matrixView->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { padding: 2px 3px; }"));
    v->addWidget(m_matrixView);

    // Filters.
    auto *filters = new QWidget;
    filters->setObjectName(QStringLiteral("filtre"));
    auto *fl = new FlowLayout(filters);
    m_fNume = new QLineEdit;
    m_fNume->setObjectName(QStringLiteral("filtruNume"));
    m_fNume->setPlaceholderText(QStringLiteral("Elev (nume)"));
    m_fNume->addAction(Icons::icon(QStringLiteral("search"), AppTheme::grey), QLineEdit::LeadingPosition);
    m_fNume->setFixedWidth(200);
    fl->addWidget(m_fNume);
    m_fCnp = new QLineEdit;
    m_fCnp->setObjectName(QStringLiteral("filtruCnp"));
    m_fCnp->setPlaceholderText(QStringLiteral("CNP"));
    m_fCnp->setFixedWidth(160);
    fl->addWidget(m_fCnp);
    m_fMaterie = new QComboBox;
    m_fMaterie->setObjectName(QStringLiteral("filtruMaterie"));
    m_fMaterie->setFixedWidth(200);
    fl->addWidget(m_fMaterie);
    m_fDe = new DateField(QStringLiteral("De la"), QStringLiteral("dd.MM.yyyy"));
    m_fDe->setObjectName(QStringLiteral("filtruDe"));
    m_fDe->setRange(QDate(2015, 1, 1), QDate(2100, 1, 1));
    m_fDe->setPickerTexts(QStringLiteral("Notare de la"), QStringLiteral("OK"));
    m_fDe->setClearable(u("Dată de la"), u("Fără dată de la"));
    // Cleared before the signal is connected further down: the handler runs refilter(), which
    // needs the detail model and title created later.
    m_fDe->clearDate();
    fl->addWidget(m_fDe);
    m_fPana = new DateField(u("Până la"), QStringLiteral("dd.MM.yyyy"));
    m_fPana->setObjectName(QStringLiteral("filtruPana"));
    m_fPana->setRange(QDate(2015, 1, 1), QDate(2100, 1, 1));
    m_fPana->setPickerTexts(u("Notare până la"), QStringLiteral("OK"));
    m_fPana->setClearable(u("Dată până la"), u("Fără dată până la"));
    m_fPana->clearDate();
    fl->addWidget(m_fPana);
    m_fMin = new QLineEdit;
    m_fMin->setObjectName(QStringLiteral("filtruMin"));
    m_fMin->setPlaceholderText(u("Absențe min"));
    m_fMin->setFixedWidth(110);
    fl->addWidget(m_fMin);
    m_fMax = new QLineEdit;
    m_fMax->setObjectName(QStringLiteral("filtruMax"));
    m_fMax->setPlaceholderText(u("Absențe max"));
    m_fMax->setFixedWidth(110);
    fl->addWidget(m_fMax);
    auto *tipBox = new QWidget;
    auto *tl = Layouts::hbox(tipBox, {0, 0, 0, 0}, 0);
    m_fTip = new QButtonGroup(this);
    const QList<QPair<QString, QString>> tipuri{{QStringLiteral("Toate"), QStringLiteral("toate")},
                                                {QStringLiteral("Note"), QStringLiteral("nota")},
                                                {u("Absențe"), QStringLiteral("absenta")}};
    // A button group is exclusive by default, so one chip is checked at a time, starting with
    // "Toate".
    for (int i = 0; i < tipuri.size(); ++i) {
        auto *b = new QPushButton(tipuri[i].first);
        b->setObjectName(QStringLiteral("tip_") + tipuri[i].second);
        b->setCheckable(true);
        b->setChecked(i == 0);
        AppTheme::setRole(b, "chip");
        // The value used for filtering travels with the button, so the click handler needs neither
        // the shown text nor the list.
        b->setProperty("tip", tipuri[i].second);
        m_fTip->addButton(b, i);
        tl->addWidget(b);
    }
    fl->addWidget(tipBox);
    m_clearDates = new QPushButton(u("Șterge datele"));
    m_clearDates->setObjectName(QStringLiteral("stergeDatele"));
    AppTheme::setRole(m_clearDates, "text");
    m_clearDates->hide();
    fl->addWidget(m_clearDates);
    v->addWidget(filters);

    connect(m_fNume, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_filters.nume = t;
        refilter();
    });
    connect(m_fCnp, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_filters.cnp = t;
        refilter();
    });
    // The limit is kept as typed, so a half-written number stays in the filter as text and goes to
    // filtreaza() that way.
    connect(m_fMin, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_filters.absMin = t;
        refilter();
    });
    connect(m_fMax, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_filters.absMax = t;
        refilter();
    });
    connect(m_fMaterie, &QComboBox::activated, this, [this](int i) {
        // Entry 0 is "Toate" and means no subject filter; any other entry filters by its text.
        m_filters.disciplina = i > 0 ? std::optional<QString>(m_fMaterie->itemText(i)) : std::nullopt;
        refilter();
    });
    connect(m_fDe, &DateField::dateChanged, this, [this](const QDate &d) {
        m_filters.de = d.isValid() ? std::optional<QDate>(d) : std::nullopt;
        refilter();
    });
    connect(m_fPana, &DateField::dateChanged, this, [this](const QDate &d) {
        m_filters.pana = d.isValid() ? std::optional<QDate>(d) : std::nullopt;
        refilter();
    });
    // Clears the fields only. Their dateChanged handlers above then empty the two filters and call
    // refilter(), which also hides this button.
    connect(m_clearDates, &QPushButton::clicked, this, [this] {
        m_fDe->clearDate();
        m_fPana->clearDate();
    });
    connect(m_fTip, &QButtonGroup::idClicked, this, [this](int id) {
        m_filters.tip = m_fTip->button(id)->property("tip").toString();
        refilter();
    });

    // Detail.
    m_detailModel = new RaportTableModel(
        {QStringLiteral("Clasa"), QStringLiteral("Elev"), QStringLiteral("CNP"), QStringLiteral("Disciplina"),
         QStringLiteral("Tip"), QStringLiteral("Nota"), QStringLiteral("Data"), QStringLiteral("Motivat")},
        [this] { return int(m_filtered.size()); },
        [this](int r, int c, int role) -> QVariant {
            // Two steps: with m_filtered = {3, 8}, table row 1 shows m_rows[8].
            const Rand &x = m_rows[m_filtered[r]];
            // The one test that separates the two kinds: any other value of `tip` is shown as a
            // grade.
            const bool absenta = x.tip == QLatin1String("absenta");
            if (role == Qt::DisplayRole) {
                switch (c) {
                case 0:
                    return x.clasa;
                case 1:
                    return x.nume;
                case 2:
                    return x.cnp;
                case 3:
                    return x.disciplina;
                case 4:
                    return absenta ? u("Absență") : u("Notă");
                case 5:
                    return x.nota;
                case 6:
                    return fmtData(x.data);
                case 7:
                    // A grade has nothing to excuse, so its cell stays blank.
                    return absenta ? (x.motivat ? u("Motivată") : u("Nemotivată")) : QString();
                }
            } else if (c == 4 && role == Qt::ForegroundRole) {
                return absenta ? AppTheme::warningDark : AppTheme::indigo;
            } else if (c == 4 && role == Qt::FontRole) {
                QFont f;
                f.setWeight(QFont::DemiBold);
                return f;
            }
            return {};
        },
        this);
    m_detailTitle = heading(QString(), QStringLiteral("detaliuTitle"));
    v->addWidget(titled(m_detailTitle, exportButton(u("Export Excel (selecția)"), QStringLiteral("exportExcel"),
                                                    [this] { _exportExcel(); })));
    m_detailView = table(m_detailModel, QStringLiteral("detaliuTable"));
    // Widths are measured once per load, in showData(). Under the fitting mode they would be
    // measured again, and could jump, with every key typed in a filter.
    m_detailView->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_detailView->setMinimumHeight(320);
    v->addWidget(m_detailView);
    scroll->setWidget(inner);
    m_body->addWidget(scroll);
    m_body->setCurrentIndex(1);
    outer->addWidget(m_body, 1);

    // The queued call runs from the event loop, when the constructor has finished, and Qt drops it
    // if the screen is destroyed before that.
    if (isFixed()) {
        // After the first frame, as the tab shows.
        QMetaObject::invokeMethod(
            this, [this] { _incarca(); }, Qt::QueuedConnection);
    } else {
        loadClassesTask();
    }
}

CarnetRaportScreen::~CarnetRaportScreen() = default;

// Belongs to the mode with a class list: the combo and its progress bar, used at once here, are
// created in that mode only.
QCoro::Task<void> CarnetRaportScreen::loadClassesTask()
{
    m_classesLoading = true;
    m_classes->hide();
    m_classesBusy->show();
    ApiService *api = &m_ctx.api();
    const qint64 an = m_ctx.anScolar().state().idSelectat;
    // No generation is passed, unlike in loadTask(), so fetching the classes and loading the data
    // do not supersede each other.
    auto request = LatestRequest::guard(this, nullptr, [api, an] { return api->getClase(an); });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_classesLoading = false;
    m_classesBusy->hide();
    m_classes->show();
    if (!r->ok()) {
        m_bar->showError(u("Eroare încărcare clase: ") + r->failure);
        co_return;
    }
    // Every object kept here adds exactly one entry to the combo, in the same order, which keeps
    // the combo's index valid for m_classList.
    m_classList = jr::objects(*r->value);
    m_classes->clear();
    for (const json::object &c : m_classList)
        m_classes->addItem(FormatRo::withClasa(QStringLiteral("Clasa"), jr::text(c, "denumire_clasa")));
    // A combo selects its first entry when it is filled. Resetting it shows that nothing is chosen
    // yet, in agreement with m_selected, which only a user's choice sets in this mode.
    m_classes->setCurrentIndex(-1);
}

// Restores the text and icon that match the mode, so these must agree with the ones given in the
// constructor.
void CarnetRaportScreen::setButtonBusy(bool busy)
{
    m_load->setEnabled(!busy);
    if (busy) {
        m_load->setText(u("Se încarcă..."));
        m_load->setIcon(QIcon());
    } else {
        m_load->setText(isFixed() ? u("Reîncarcă") : u("Încarcă"));
        m_load->setIcon(Icons::icon(isFixed() ? QStringLiteral("refresh") : QStringLiteral("download"), Qt::white));
    }
}

// Checks first, then empties the old data, shows the spinner and waits. Nothing is cleared when a
// check fails, so the data on screen survives a press without a class or a session.
QCoro::Task<void> CarnetRaportScreen::loadTask()
{
    // A second press during a load is ignored; it neither queues nor restarts.
    if (m_loading)
        co_return;
    const std::optional<UserSession> session = m_ctx.auth().session();
    // A fixed class may go on without a session, because its ids can come from the arguments.
    if (!isFixed() && !session) {
        m_bar->showError(u("Sesiune expirată."));
        co_return;
    }
    if (!m_selected) {
        m_bar->showWarning(u("Alege o clasă."));
        co_return;
    }
    // An id given in the arguments wins, then the session's; 0 is sent when there is neither.
    const qint64 unit = m_args.idUnitate ? *m_args.idUnitate : session ? session->idUnitate : 0;
    const qint64 judet = m_args.idJudet ? *m_args.idJudet : session ? session->idJudet : 0;
    const qint64 an = m_args.anScolarId ? *m_args.anScolarId : m_ctx.anScolar().state().idSelectat;
    const QString clasa = jr::text(*m_selected, "id_clasa_siiir");
    // Remembers the year of the data on screen. If another year is selected later, the exports
    // still carry the year that was loaded.
    m_loadedAn = an;
    m_bar->clear();
    m_loading = true;
    m_rows.clear();
    m_medii = Medii();
    // The page with the tables is hidden while the lists behind them are replaced.
    m_body->setCurrentIndex(0);
    setButtonBusy(true);
    ApiService *api = &m_ctx.api();
    struct Both {
        json::array rows;
        json::object medii;
    };
    auto request = LatestRequest::guard(this, &m_loads, [api, an, clasa, judet, unit]() -> QCoro::Task<Both> {
        Both b;
        auto note = Rapoarte::Api(*api).carnetNote(an, clasa, judet, unit);
        // This wait stands outside the try: if the rows fail, the whole load fails and the
        // averages are not asked for.
        b.rows = co_await std::move(note);
        // The averages are extra: without them the matrix stays blank.
        try {
            auto medii = Rapoarte::Api(*api).carnetMedii(an, clasa, judet, unit);
            b.medii = co_await std::move(medii);
        } catch (...) {}
        co_return b;
    });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    // Done before the outcome is looked at, so the button comes back after a failure as well.
    m_loading = false;
    setButtonBusy(false);
    if (!r->ok()) {
        m_bar->showError(u("Eroare încărcare date: ") + r->failure);
        // The rows and averages were emptied before the request; clearing these two as well leaves
        // the exports nothing to write, and they answer with their warning.
        m_summary.clear();
        m_filtered.clear();
        m_body->setCurrentIndex(1);
        co_return;
    }
    m_rows = citeste(r->value->rows);
    m_medii = citesteMedii(r->value->medii);
    showData();
}

// Order matters: the lists are computed first, then the models are reset, then the columns are
// measured, since both the models and the measuring read the lists as they stand.
void CarnetRaportScreen::showData()
{
    m_summary = sumar(m_rows);
    // Absences are added up per student once per load, so a key typed in a filter reuses the sums.
    m_abs = absPerCnp(m_rows);
    m_summaryTitle->setText(QStringLiteral("Sumar pe elevi (%1)").arg(m_summary.size()));
    QStringList headers{u("Nr."), u("Numele și prenumele")};
    QFont hf = m_matrixView->horizontalHeader()->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() * 0.85);
    m_matrixView->horizontalHeader()->setFont(hf);
    for (int k = 1; k <= coloane; ++k)
        headers << wrapped(antetColoana(m_medii, k), QFontMetrics(hf), 54);
    headers << QStringLiteral("CNP");
    m_matrixModel->setHeaders(headers);
    m_matrixView->setColumnWidth(0, 44);
    // Subject k sits in column k + 1. A name is wrapped to 54 pixels; with the header's 3 pixels
    // of padding on each side that makes 60, which fits in 62.
    for (int k = 1; k <= coloane; ++k)
        m_matrixView->setColumnWidth(k + 1, 62);
    // Refilling the combo puts it back on "Toate", so the subject filter is dropped with it. The
    // name, CNP, absence, date and type filters stay in force for the new rows.
    m_fMaterie->clear();
    m_fMaterie->addItem(QStringLiteral("Toate"));
    m_fMaterie->addItems(materii(m_rows));
    m_filters.disciplina.reset();
    m_summaryModel->reset();
    m_matrixModel->reset();
    // Must come after the reset, so that the names just loaded are the ones measured.
    m_matrixView->resizeColumnToContents(1);
    m_matrixView->resizeColumnToContents(coloane + 2);
    refilter();
    // Runs after refilter(), so the widths come from the rows that pass the filters in force.
    m_detailView->resizeColumnsToContents();
    // A load that succeeds without any rows goes back to the empty page.
    m_body->setCurrentIndex(m_rows.isEmpty() ? 1 : 2);
}

// Recomputes the positions from all the rows; m_rows itself is never changed, so removing a filter
// needs no request. With 12 of 340 rows left, the title ends in "(12 din 340)".
void CarnetRaportScreen::refilter()
{
    m_clearDates->setVisible(m_filters.de || m_filters.pana);
    m_filtered = filtreaza(m_rows, m_abs, m_filters);
    m_detailModel->reset();
    m_detailTitle->setText(u("Detaliu note și absențe (%1 din %2)").arg(m_filtered.size()).arg(m_rows.size()));
}

// Looks up the loaded year's id in the list of school years. A row with `an` 2024 gives
// "2024/2025"; an id of 0, an unknown id or a row without a year gives a dash.
QString CarnetRaportScreen::loadedYearLabel() const
{
    for (const json::object &a : m_ctx.anScolar().state().ani) {
        if (jr::toInt(a, "id_an_scolar") == m_loadedAn && m_loadedAn > 0) {
            const qint64 an = jr::toInt(a, "an");
            if (an > 0)
                return QStringLiteral("%1/%2").arg(an).arg(an + 1);
        }
    }
    return u("—");
}

// A counter and not a flag, because record books can overlap: two started together take it to 2,
// the first to end leaves 1, and the buttons come back only at 0.
void CarnetRaportScreen::setBusy(int delta)
{
    // Busy until every export under way has ended.
    m_busy = qMax(0, m_busy + delta);
    for (QPushButton *b : m_exports)
        b->setEnabled(m_busy == 0);
}

// Makes the bytes of one document, then writes and opens them the same way for every kind. After
// setBusy(+1), each way out must call setBusy(-1), or the export buttons stay disabled; the
// exception is a closed screen, whose counter is gone.
QCoro::Task<void> CarnetRaportScreen::exportTask(Export kind, QString cnp)
{
    // A table export waits for everything else to end and is otherwise ignored. A record book is
    // let through, so several can run at once.
    if (kind != Export::Carnet && m_busy > 0)
        co_return;
    const QString clasa = m_selected ? jr::text(*m_selected, "denumire_clasa") : QString();
    QString name;
    QString done;
    QString failPrefix;
    QByteArray bytes;
    // Taken before the first wait; after each wait it tells whether the members may still be
    // touched.
    QPointer<CarnetRaportScreen> self(this);
    setBusy(+1);
    try {
        switch (kind) {
        case Export::Excel:
            failPrefix = u("Eroare export: ");
            // The Excel file follows the filters, so there can be nothing to export even though
            // the class has data.
            if (m_filtered.isEmpty()) {
                m_bar->showWarning(u("Nu există date de exportat (verifică filtrele)."));
                setBusy(-1);
                co_return;
            }
            name = CarnetRaportExport::numeExcel(clasa, m_loadedAn, Clock::now());
            // An inner try gives this step its own fixed message, without the exception's text.
            try {
                bytes = CarnetRaportExport::workbook(m_rows, m_filtered);
            } catch (const std::exception &) {
                m_bar->showError(u("Eroare la generarea Excel."));
                setBusy(-1);
                co_return;
            }
            done = u("Excel salvat: ") + name + QStringLiteral(" (")
                   + FormatRo::count(m_filtered.size(), QStringLiteral("rând"), QStringLiteral("rânduri")) + u')';
            break;
        case Export::Medii:
        case Export::Sumar: {
            failPrefix = kind == Export::Medii ? u("Eroare export medii: ") : u("Eroare export sumar: ");
            // Both PDFs cover all the students of the load; the detail filters do not narrow them.
            if (m_summary.isEmpty()) {
                m_bar->showWarning(u("Nu există elevi de exportat."));
                setBusy(-1);
                co_return;
            }
            // The class name becomes part of a file name, so it goes through numeSigur() first,
            // while the document gets the name unchanged.
            const QString safe = CarnetRaportExport::numeSigur(clasa);
            if (kind == Export::Medii) {
                name = QStringLiteral("Medii_anuale_") + safe + QStringLiteral(".pdf");
                bytes = CarnetRaportExport::mediiPdf(m_summary, m_medii, clasa, loadedYearLabel());
                done = u("Medii PDF salvat: ") + name;
            } else {
                name = QStringLiteral("Sumar_elevi_") + safe + QStringLiteral(".pdf");
                bytes = CarnetRaportExport::sumarPdf(m_summary, m_medii, clasa, loadedYearLabel(), CarnetRaportExport::adresaWeb());
                done = u("Sumar PDF salvat: ") + name;
            }
            break;
        }
        case Export::Carnet: {
            failPrefix = u("Eroare la generarea carnetului: ");
            // Takes the student's entries from all the rows, so a record book is complete whatever
            // the filters hide.
            const QList<json::object> discipline = CarnetRaportExport::disciplineElev(m_rows, cnp);
            if (discipline.isEmpty()) {
                m_bar->showWarning(u("Nu există date pentru acest elev."));
                setBusy(-1);
                co_return;
            }
            // Name and class are copied into locals before the wait below, because a reload during
            // it can replace m_summary.
            QString nume;
            QString clasaElev;
            for (const Sumar &s : m_summary) {
                if (s.cnp == cnp) {
                    nume = s.nume;
                    clasaElev = s.clasa;
                }
            }
            name = QStringLiteral("Carnet_") + CarnetRaportExport::numeSigur(nume) + QStringLiteral(".pdf");
            done = u("Carnet salvat: ") + name;
            // The only wait inside the try. The screen can close during it, so the code after it
            // works on locals until `self` has been tested.
            QByteArray b = co_await PdfCarnetService::genereazaCarnet(nume, clasaElev, discipline);
            bytes = std::move(b);
            break;
        }
        }
    } catch (const std::exception &e) {
        // The message bar and the busy counter both belong to the screen; without it there is
        // nobody to tell and nothing to count down.
        if (self) {
            m_bar->showError(failPrefix + QString::fromStdString(e.what()));
            setBusy(-1);
        }
        co_return;
    }
    if (!self)
        co_return;
    // mkpath() also succeeds when the folder already exists. If neither the downloads nor the
    // private folder can be had, `folder` ends up empty and the write below is refused.
    QString folder = StandardFolders::downloads();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = PrivateFiles::folder().value_or(QString()); // never the shared temporary folder
    const QString path = QDir(folder).filePath(name);
    QString motiv;
    // The empty folder is tested first, so writeFile() is not reached with a bare file name, which
    // would land in the current directory.
    if (folder.isEmpty() || !PrivateFiles::writeFile(path, bytes, &motiv)) {
        m_bar->showError(failPrefix + u("Fișierul %1 nu a putut fi scris: %2").arg(path, motiv));
        setBusy(-1);
        co_return;
    }
    // Set only after a successful write, so it never names a file that failed.
    m_lastFile = path;
    m_bar->showSuccess(done, 4000);
    // The export still counts as busy while the file is being opened, so the buttons come back
    // only after that.
    const bool opened = co_await Desktop::openWithDefault(path);
    if (!self)
        co_return;
    // A file that does not open is no failed export: it is already saved, so a quiet message
    // replaces the success text and names the folder.
    if (!opened)
        m_bar->show(MessageBar::Level::Muted, u("Salvat în ") + folder, 6000);
    setBusy(-1);
}
