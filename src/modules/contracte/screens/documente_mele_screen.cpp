/*
 * Shows the user's documents as a filtered list of painted cards and lets them be added, edited,
 * locked, downloaded, edited in Word or deleted. Filter changes and successful writes end in
 * _incarca, which asks the service for the list, refills the model and then picks the page to
 * show. A click on a card is matched to a control by the same geometry that painted it and goes
 * through cardAction; the keyboard opens a menu that holds the same actions. DocumentForm carries
 * the values between a stored document, the dialog and the upload or update request, and a failed
 * save hands it back to a fresh dialog. Lambdas sent to the service capture values and the service
 * pointer, not the screen, so the service must outlive the requests.
 */
#include "modules/contracte/screens/documente_mele_screen.h"

#include "core/clock.h"
#include "core/net/api_errors.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "modules/contracte/screens/template_look.h"
#include "modules/contracte/screens/word_round_trip.h"
#include "ui/desktop_habits.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/date_range_dialog.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/layouts.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace Contracte {

namespace {
// Both the document's own date and the filter interval are picked within these two days.
const QDate kFirst(2020, 1, 1);
const QDate kLast(2100, 1, 1);
// Height of the white card alone; sizeHint adds 8 pixels, which CardGeometry takes off again as 4
// above and 4 below.
constexpr int kCardHeight = 76;
const QColor kOrange(0xEF, 0x6C, 0x00);
const QColor kOrangeTint(0xFF, 0xF3, 0xE0);

// The values travel as plain int through the delegate's callback, cardAction and partRect, because
// this enum is local to this source file. None means that the click hit no control.
enum Part { None, Status, Word, Download, Menu };

// Where the card's controls are, for painting and for clicks alike.
struct CardGeometry {
    QRect card, badge, title, status, chip, line1, line2, word, download, menu;
    // Lays everything out from the row's rectangle, buttons from the right edge inwards and texts
    // between badge and buttons. For a row at 0,0 of 600 by 84 the card is 596 by 76 at 2,4, the
    // badge starts at x 14, and the menu, download and word squares start at x 557, 521 and 485.
    // That leaves 65 to 477 for the texts. Painting, clicks and tooltips must pass the same font
    // and status text, or the clickable areas drift from the picture.
    CardGeometry(const QRect &row, const QFontMetrics &fm, const QString &statusText)
    {
        card = row.adjusted(2, 4, -2, -4);
        badge = QRect(card.left() + 12, card.center().y() - 20, 40, 40);
        menu = QRect(card.right() - 40, card.center().y() - 16, 32, 32);
        download = menu.translated(-36, 0);
        word = download.translated(-36, 0);
        const int left = badge.right() + 12;
        const int right = word.left() - 8;
        // The 34 pixels hold the pill's icon and margins: paint starts the text 26 pixels in and
        // keeps 6 free at the end.
        const int statusWidth = fm.horizontalAdvance(statusText) + 34;
        // The title gets what the pill leaves: with 412 pixels between left and right and a pill
        // of 90, it is 412 - 90 - 8 = 314 wide. It never goes below 40, so in a very narrow row
        // the width cannot turn negative.
        title = QRect(left, card.top() + 8, std::max(40, right - left - statusWidth - 8), fm.height() + 4);
        status = QRect(title.right() + 8, title.top(), statusWidth, fm.height() + 4);
        line1 = QRect(left, title.bottom() + 4, right - left, fm.height() + 2);
        line2 = QRect(left, line1.bottom() + 3, right - left, fm.height());
    }
};

// Any status other than statusFinal reads as "Nesalvat", so an unknown value from the server is
// shown like a draft. The text's length also sets the pill's width in CardGeometry.
QString statusText(const QString &status)
{
    return status == statusFinal ? QStringLiteral("Salvat") : QStringLiteral("Nesalvat");
}

// Paints the cards and turns mouse releases into (row, part) calls. It casts the index's model
// straight to DocumenteModel, so the view must use that model directly; a proxy in between would
// break the casts.
class DocumentDelegate : public QStyledItemDelegate {
public:
    DocumentDelegate(std::function<void(int, int)> act, QListView *view)
        : QStyledItemDelegate(view)
        , m_act(std::move(act))
        , m_view(view)
    {}
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The width comes from the viewport, so a card fills the list; the view's Adjust mode lays
        // the items out again when that width changes.
        return QSize(m_view->viewport()->width(), kCardHeight + 8);
    }
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        const auto *model = static_cast<const DocumenteModel *>(i.model());
        const DocumentMeu &d = model->records().at(i.row());
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        QFont font = o.font;
        // Geometry is measured with the option's plain font, as in editorEvent and helpEvent,
        // although some of the texts below are drawn bold or smaller.
        const QFontMetrics fm(font);
        const CardGeometry g(o.rect, fm, statusText(d.status));
        const bool selected = o.state & QStyle::State_Selected;
        QPainterPath path;
        path.addRoundedRect(g.card, 8, 8);
        p->fillPath(path, selected ? AppTheme::primaryTint : AppTheme::white);
        // The highlighted border also marks a card that has the keyboard focus without being
        // selected, so keyboard users can see which card the keys act on.
        p->setPen(QPen(selected || (o.state & QStyle::State_HasFocus) ? AppTheme::primaryLight : AppTheme::divider, 1));
        p->drawPath(path);
        // The extension's badge.
        const QString ext = d.extensie();
        const QColor tone = extensionColor(ext);
        // The circle is the extension's own colour at 15 percent opacity, so one colour per
        // extension is enough for both the circle and its letters.
        QColor tint = tone;
        tint.setAlphaF(0.15);
        p->setPen(Qt::NoPen);
        p->setBrush(tint);
        p->drawEllipse(g.badge);
        // Three quarters of the list's font size, bold; used again for the status pill and the
        // type chip.
        QFont small = font;
        small.setBold(true);
        small.setPointSizeF(font.pointSizeF() * 0.75);
        p->setFont(small);
        p->setPen(tone);
        p->drawText(g.badge, Qt::AlignCenter, ext.toUpper());
        // Title and status.
        QFont bold = font;
        bold.setBold(true);
        p->setFont(bold);
        p->setPen(AppTheme::text);
        // Elided with the bold metrics, because bold letters are usually wider than those fm
        // measures and the text would otherwise run past its box.
        p->drawText(g.title, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(bold).elidedText(d.titlu, Qt::ElideRight, g.title.width()));
        const bool final = d.status == statusFinal;
        const QColor st = final ? AppTheme::success : kOrange;
        QPainterPath pill;
        // A radius of half the height turns the rectangle into a pill with round ends.
        pill.addRoundedRect(g.status, g.status.height() / 2.0, g.status.height() / 2.0);
        p->fillPath(pill, final ? AppTheme::successTint : kOrangeTint);
        p->drawPixmap(QRect(g.status.left() + 8, g.status.center().y() - 7, 14, 14),
                      Icons::pixmap(final ? QStringLiteral("check") : QStringLiteral("ctrPen"), st, 14));
        p->setFont(small);
        p->setPen(st);
        // The text starts at 26: 8 pixels of margin, the 14 pixel icon and a gap of 4.
        p->drawText(g.status.adjusted(26, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, statusText(d.status));
        // The type chip and the number and date.
        p->setFont(small);
        const QFontMetrics sm(small);
        const QString kind = d.tipLabel();
        // The chip is as wide as its own text plus 12, and the number line starts 8 pixels after
        // it. A label 48 pixels wide gives a chip of 60, so the rest of the line begins 68 pixels
        // in and is elided to what remains.
        const QRect chip(g.line1.left(), g.line1.top(), sm.horizontalAdvance(kind) + 12, g.line1.height());
        QPainterPath cp;
        cp.addRoundedRect(chip, 6, 6);
        p->fillPath(cp, AppTheme::indigoTint);
        p->setPen(AppTheme::indigo);
        p->drawText(chip, Qt::AlignCenter, kind);
        p->setFont(font);
        p->setPen(AppTheme::textBody);
        const QRect rest = g.line1.adjusted(chip.width() + 8, 0, 0, 0);
        p->drawText(rest, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(documentNumberLine(d), Qt::ElideRight, rest.width()));
        p->setPen(AppTheme::textSecondary);
        p->drawText(g.line2, Qt::AlignLeft | Qt::AlignVCenter,
                    fm.elidedText(documentFileLine(d), Qt::ElideRight, g.line2.width()));
        // The actions.
        p->drawPixmap(g.word.adjusted(6, 6, -6, -6), Icons::pixmap(QStringLiteral("ctrPen"), AppTheme::indigo, 20));
        p->drawPixmap(g.download.adjusted(6, 6, -6, -6), Icons::pixmap(QStringLiteral("download"), AppTheme::primary, 20));
        p->setPen(QPen(AppTheme::grey, 2));
        p->setBrush(AppTheme::grey);
        // Three dots, 6 pixels above, at and below the centre of the menu square.
        for (int k = -1; k <= 1; ++k)
            p->drawEllipse(QPointF(g.menu.center().x(), g.menu.center().y() + 6 * k), 1.5, 1.5);
        p->restore();
    }
    // Acts on the release and rebuilds the geometry from the option's rectangle, since no
    // positions are stored between painting and clicking. A release outside the four controls
    // falls through to the base class.
    bool editorEvent(QEvent *e, QAbstractItemModel *model, const QStyleOptionViewItem &o, const QModelIndex &i) override
    {
        if (e->type() == QEvent::MouseButtonRelease) {
            const auto *me = static_cast<QMouseEvent *>(e);
            const auto *m = static_cast<const DocumenteModel *>(model);
            const CardGeometry g(o.rect, QFontMetrics(o.font), statusText(m->records().at(i.row()).status));
            // The event position and the option's rectangle are both in viewport coordinates, so
            // they compare without mapping.
            const QPoint at = me->position().toPoint();
            int part = None;
            if (g.status.contains(at))
                part = Status;
            else if (g.word.contains(at))
                part = Word;
            else if (g.download.contains(at))
                part = Download;
            else if (g.menu.contains(at))
                part = Menu;
            if (part != None) {
                // The callback gets the row, not the record; cardAction checks the row and takes
                // its own copy.
                m_act(i.row(), part);
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(e, model, o, i);
    }
    // The status, Word and download controls have a tip of their own; over the menu dots or the
    // rest of the card the base class decides what to show.
    bool helpEvent(QHelpEvent *e, QAbstractItemView *view, const QStyleOptionViewItem &o, const QModelIndex &i) override
    {
        const auto *m = static_cast<const DocumenteModel *>(i.model());
        const DocumentMeu &d = m->records().at(i.row());
        const CardGeometry g(o.rect, QFontMetrics(o.font), statusText(d.status));
        QString tip;
        if (g.status.contains(e->pos()))
            tip = d.status == statusFinal
                      ? QStringLiteral("SALVAT — click pentru a-l face Nesalvat (poți reedita)")
                      : QStringLiteral("NESALVAT — click pentru a-l SALVA (blochează editări neintenționate)");
        else if (g.word.contains(e->pos()))
            tip = QStringLiteral("Editează conținut în Word");
        else if (g.download.contains(e->pos()))
            tip = QStringLiteral("Descarcă");
        if (tip.isEmpty())
            return QStyledItemDelegate::helpEvent(e, view, o, i);
        QToolTip::showText(e->globalPos(), tip, view);
        return true;
    }

private:
    std::function<void(int, int)> m_act;
    QListView *m_view;
};

// The caller must have checked that r holds a value, since it is dereferenced here. A readable
// reply gives the server's message, which may be empty; a failed one gives the failure text with a
// prefix.
QString replyText(const std::optional<LatestRequest::Outcome<json::object>> &r)
{
    return r->ok() ? jr::text(r->value->if_contains("message")) : QStringLiteral("Eroare: ") + r->failure;
}

// The wording that the shared Word round trip shows for this screen; only the subject, the
// document's title, differs from one document to another.
RoundTripTexts documentTexts(const DocumentMeu &d)
{
    RoundTripTexts x;
    x.missingTitle = QStringLiteral("Word nu e instalat");
    x.missingText = QStringLiteral("Microsoft Word nu este disponibil pe acest calculator: folosește LibreOffice / default app.");
    x.subject = d.titlu;
    x.instructions = {QStringLiteral("1. Editează documentul în Word (numele elevului, date etc.)"),
                      QStringLiteral("2. Apasă Ctrl+S în Word ca să salvezi"),
                      QStringLiteral("3. Revino aici și apasă \"Salvează în aplicație\"")};
    x.reopen = QStringLiteral("Redeschide");
    x.savedNote = QStringLiteral("Modificările au fost salvate");
    return x;
}

// The file types offered when choosing a document's file in the dialog.
const QStringList kExtensions{QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("pdf"),
                              QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("rtf"),
                              QStringLiteral("odt"), QStringLiteral("txt")};
} // namespace

// --- the form's values ---

DocumentForm DocumentForm::nou(const QDate &today)
{
    DocumentForm f;
    f.data = today;
    return f;
}

// Fills the form from a stored document. The whole record is kept in existing, and its presence is
// what later marks the form as an edit rather than a new document.
DocumentForm DocumentForm::of(const DocumentMeu &d)
{
    DocumentForm f;
    f.existing = d;
    f.tip = d.tip;
    f.titlu = d.titlu;
    f.numar = d.numarDocument.value_or(QString());
    f.observatii = d.observatii.value_or(QString());
    f.status = d.status;
    if (d.dataDocument) {
        // Only a plain "2024-03-05" is accepted. With anything else the date stays empty, the
        // button shows "-" and no date goes into the request.
        const QDate day = QDate::fromString(*d.dataDocument, QStringLiteral("yyyy-MM-dd"));
        if (day.isValid())
            f.data = day;
    }
    return f;
}

QString DocumentForm::fileButtonText() const
{
    // The namespace qualifier is needed: inside the member, the bare name would find the member
    // itself instead of the free function.
    return Contracte::fileButtonText(picked ? picked->name : QString(),
                                     existing ? QStringLiteral("Înlocuiește fișier (%1)").arg(existing->fisierNume) : QString());
}

QString DocumentForm::check() const
{
    // The last two arguments say whether this is a new document and whether a file was picked. An
    // edit without a new file is a normal case, as the button then only offers to replace the
    // file.
    return fileFormCheck(titlu, QStringLiteral("Titlul e obligatoriu"), !existing, bool(picked));
}

// Builds the request for a new document. Number, notes and date are set only when there is
// something in them, so text made of spaces counts as not given.
DocumenteService::Upload DocumentForm::upload() const
{
    DocumenteService::Upload u;
    u.tip = tip;
    u.titlu = titlu.trimmed();
    if (picked) {
        u.fisierNume = picked->name;
        u.fisierBytes = picked->bytes;
    }
    if (!numar.trimmed().isEmpty())
        u.numarDocument = numar.trimmed();
    if (data)
        u.dataDocument = data->toString(QStringLiteral("yyyy-MM-dd"));
    if (!observatii.trimmed().isEmpty())
        u.observatii = observatii.trimmed();
    u.status = status;
    return u;
}

// Builds the request for an existing document. A file goes in only when a new one was picked, so
// an edit of the texts alone carries no file.
DocumenteService::Update DocumentForm::update() const
{
    DocumenteService::Update u;
    // saveNow builds this request for new documents too and then leaves it unused, so a missing
    // record must give 0 here instead of dereferencing an empty optional.
    u.id = existing ? existing->id : 0;
    u.status = status;
    u.tip = tip;
    u.titlu = titlu.trimmed();
    // Cleared texts go out empty, so the stored ones are cleared too.
    u.numarDocument = numar.trimmed();
    u.observatii = observatii.trimmed();
    // Unlike the texts, an empty date is left out of the request instead of being sent as a blank
    // value.
    if (data)
        u.dataDocument = data->toString(QStringLiteral("yyyy-MM-dd"));
    if (picked) {
        u.fisierNume = picked->name;
        u.fisierBytes = picked->bytes;
    }
    return u;
}

// --- the dialog ---

DocumentFormDialog::DocumentFormDialog(DocumentForm form, QWidget *parent)
    : QDialog(parent)
    , m_form(std::move(form))
    , m_tip(new QComboBox)
    , m_status(new QComboBox)
    , m_titlu(new QLineEdit)
    , m_numar(new QLineEdit)
    , m_data(new QPushButton)
    , m_observatii(new QPlainTextEdit)
    , m_file(new QPushButton)
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("documentForm"));
    const QString title = m_form.existing ? QStringLiteral("Editează document") : QStringLiteral("Document nou");
    setWindowTitle(title);
    Dialogs::style(this, 520);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Dialogs::title(QStringLiteral("document"), AppTheme::indigo, title));
    outer->addWidget(m_bar);
    QScrollArea *scroll = nullptr;
    QVBoxLayout *l = fieldColumn(outer, &scroll);
    // Puts a small caption above a field. The fields were created without a parent and get one
    // here, when they join the box's layout; the buddy link ties the caption to its field.
    auto captioned = [](const QString &caption, QWidget *w) {
        auto *box = new QWidget;
        auto *bl = Layouts::vbox(box, {0, 0, 0, 0}, 3);
        auto *lab = plainLabel(caption);
        AppTheme::setRole(lab, "fieldLabel");
        lab->setBuddy(w);
        bl->addWidget(lab);
        bl->addWidget(w);
        return box;
    };
    m_tip->setObjectName(QStringLiteral("documentTip"));
    // The item shows the label and carries the key as its data; form() reads the key back, so
    // labels can change without touching stored values.
    for (const DocumentKind &k : documentKinds())
        m_tip->addItem(k.label, QString::fromLatin1(k.key));
    // A stored kind that is not in the list gets an entry of its own. Without it findData would
    // return -1, the box would have no selection, and form() would return an empty kind, so saving
    // an unrelated change would lose the stored one.
    if (m_tip->findData(m_form.tip) < 0)
        m_tip->addItem(m_form.tip, m_form.tip);
    m_tip->setCurrentIndex(m_tip->findData(m_form.tip));
    l->addWidget(captioned(QStringLiteral("Tip *"), m_tip));
    m_titlu->setObjectName(QStringLiteral("documentTitlu"));
    m_titlu->setText(m_form.titlu);
    l->addWidget(captioned(QStringLiteral("Titlu *"), m_titlu));
    auto *pair = new QHBoxLayout;
    m_numar->setObjectName(QStringLiteral("documentNumar"));
    m_numar->setText(m_form.numar);
    pair->addWidget(captioned(QStringLiteral("Număr"), m_numar), 1);
    m_data->setObjectName(QStringLiteral("documentData"));
    m_data->setIcon(Icons::icon(QStringLiteral("calendar"), AppTheme::primary));
    AppTheme::setRole(m_data, "secondary");
    connect(m_data, &QPushButton::clicked, this, [this] {
        // Without a date the picker opens on today; the form itself stays dateless until a day is
        // chosen.
        const QDate start = m_form.data.value_or(Clock::today());
        // The picker's callback holds a guarded pointer, so a day reported after the dialog is
        // gone is ignored.
        QPointer<DocumentFormDialog> self(this);
        DateRange::pickDay(this, QStringLiteral("Data documentului"), kFirst, kLast, start, [self](const QDate &d) {
            if (self)
                self->setDate(d);
        });
    });
    pair->addWidget(captioned(QStringLiteral("Data"), m_data), 1);
    l->addLayout(pair);
    m_status->setObjectName(QStringLiteral("documentStatus"));
    m_status->addItem(QStringLiteral("Nesalvat (poate fi modificat)"), statusDraft);
    m_status->addItem(QStringLiteral("Salvat (blocat la modificare)"), statusFinal);
    // An unknown status is kept as its own entry, for the same reason as an unknown kind above.
    if (m_status->findData(m_form.status) < 0)
        m_status->addItem(m_form.status, m_form.status);
    m_status->setCurrentIndex(m_status->findData(m_form.status));
    l->addWidget(captioned(QStringLiteral("Status"), m_status));
    m_observatii->setObjectName(QStringLiteral("documentObservatii"));
    m_observatii->setPlainText(m_form.observatii);
    // Tab moves on to the next field instead of putting a tab character into the notes.
    m_observatii->setTabChangesFocus(true);
    // Between three and five lines of text plus 16 pixels: with a line spacing of 16 that is 64 to
    // 96 pixels.
    m_observatii->setMinimumHeight(QFontMetrics(font()).lineSpacing() * 3 + 16);
    m_observatii->setMaximumHeight(QFontMetrics(font()).lineSpacing() * 5 + 16);
    l->addWidget(captioned(QStringLiteral("Observații"), m_observatii));
    m_file->setObjectName(QStringLiteral("documentFisier"));
    m_file->setIcon(Icons::icon(QStringLiteral("upload"), AppTheme::primary));
    AppTheme::setRole(m_file, "secondary");
    m_file->setText(m_form.fileButtonText());
    connect(m_file, &QPushButton::clicked, this, &DocumentFormDialog::pickFile);
    l->addSpacing(6);
    l->addWidget(m_file);
    l->addStretch();
    scroll->setMinimumHeight(380);
    // Writes the starting date back unchanged, for the sake of the button's caption, which has no
    // text until now.
    setDate(m_form.data);

    // The check reads the fields at the time it is called. "this->" is required: the bare name
    // would mean the constructor's parameter, which has already been moved from.
    formButtons(this, outer, QStringLiteral("document"), m_bar, [this] { return this->form().check(); });
    m_titlu->setFocus();
}

// Keeps the stored date and the button's caption in step. form() takes the date from m_form and
// never from the caption, so the date must change only through here.
void DocumentFormDialog::setDate(std::optional<QDate> d)
{
    m_form.data = d;
    m_data->setText(d ? d->toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-"));
}

// Starts from a copy of m_form, which already holds the existing record, the picked file and the
// date, and overwrites only what lives in the input fields. The result is independent of the
// dialog and can outlive it.
DocumentForm DocumentFormDialog::form() const
{
    DocumentForm f = m_form;
    f.tip = m_tip->currentData().toString();
    f.titlu = m_titlu->text();
    f.numar = m_numar->text();
    f.observatii = m_observatii->toPlainText();
    f.status = m_status->currentData().toString();
    return f;
}

// Cancelling the picker leaves an earlier pick in place. Errors end up in the dialog's message
// bar, because Qt does not support exceptions that leave a slot.
void DocumentFormDialog::pickFile()
{
    try {
        const auto picked = FilePickerHelper::pickDocument(this, kExtensions, QStringLiteral("Selectează fișierul documentului"));
        if (picked) {
            m_form.picked = picked;
            m_bar->clear();
            m_file->setText(m_form.fileButtonText());
        }
    } catch (const ApiException &e) {
        m_bar->showError(e.message());
    } catch (const std::exception &) {
        // Whatever the pick meets (memory too), the form stays as typed.
        m_bar->showError(QStringLiteral("Fișierul ales nu a putut fi citit."));
    }
}

// --- the screen ---

DocumenteMeleScreen::DocumenteMeleScreen(AppContext &ctx, ContracteAdminService &admin, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_admin(admin)
    , m_search(new QLineEdit)
    , m_rangeChip(new QPushButton)
    , m_rangeClear(new QToolButton)
    , m_bar(new MessageBar)
    , m_stack(new QStackedWidget)
    , m_view(new QListView)
    , m_model(new DocumenteModel(this))
{
    setObjectName(QStringLiteral("documenteMele"));
    auto *l = Layouts::vbox(this, {16, 12, 16, 8}, 8);
    auto *top = new QHBoxLayout;
    dressSearch(m_search, QStringLiteral("documenteCautare"), QStringLiteral("Caută în documente..."),
                QStringLiteral("documenteCautareSterge"));
    // A QCoro task starts at once and keeps running after its returned object is dropped. The
    // local with Q_UNUSED, here and in the other handlers, starts a coroutine without waiting for
    // it.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        auto t = _incarca();
        Q_UNUSED(t);
    });
    // The clear action is looked up by the object name given to dressSearch just above, so the two
    // names must stay equal. The connection is queued so that _incarca reads the search text after
    // the action's direct handlers have run.
    if (auto *clear = m_search->findChild<QAction *>(QStringLiteral("documenteCautareSterge"))) {
        connect(
            clear, &QAction::triggered, this,
            [this] {
                auto t = _incarca();
                Q_UNUSED(t);
            },
            Qt::QueuedConnection);
    }
    top->addWidget(m_search, 1);
    auto *refresh = iconButton(QStringLiteral("documenteReincarca"), QStringLiteral("ctrRefresh"), AppTheme::primary,
                               QStringLiteral("Reîncarcă"));
    connect(refresh, &QToolButton::clicked, this, [this] {
        auto t = _incarca();
        Q_UNUSED(t);
    });
    top->addWidget(refresh);
    l->addLayout(top);

    // The date chip, then the type chips, which wrap in a narrow window.
    auto *row = Layouts::hbox(nullptr, 6);
    m_rangeChip->setObjectName(QStringLiteral("documenteInterval"));
    connect(m_rangeChip, &QPushButton::clicked, this, &DocumenteMeleScreen::_selecteazaInterval);
    row->addWidget(m_rangeChip, 0, Qt::AlignTop);
    m_rangeClear->setObjectName(QStringLiteral("documenteIntervalSterge"));
    m_rangeClear->setIcon(Icons::icon(QStringLiteral("ctrClear"), AppTheme::indigo));
    m_rangeClear->setToolTip(QStringLiteral("Șterge intervalul"));
    m_rangeClear->setAccessibleName(QStringLiteral("Șterge intervalul"));
    m_rangeClear->setAutoRaise(true);
    connect(m_rangeClear, &QToolButton::clicked, this, &DocumenteMeleScreen::clearInterval);
    row->addWidget(m_rangeClear, 0, Qt::AlignTop);
    auto *sep = new QFrame;
    sep->setFrameShape(QFrame::VLine);
    sep->setFixedHeight(30);
    AppTheme::setRole(sep, "divider");
    row->addWidget(sep, 0, Qt::AlignTop);
    auto *chipsBox = new QWidget;
    chipsBox->setObjectName(QStringLiteral("documenteChips"));
    // The chips themselves come and go in showChips; only this layout is permanent.
    m_chips = new FlowLayout(chipsBox, 6);
    m_chips->setContentsMargins(0, 0, 0, 0);
    row->addWidget(chipsBox, 1);
    l->addLayout(row);
    m_bar->setObjectName(QStringLiteral("documenteMesaj"));
    l->addWidget(m_bar);

    m_loadingPage = loadingPage();
    m_stack->addWidget(m_loadingPage);
    m_empty = emptyView(QStringLiteral("folder"), QStringLiteral("documenteGol"),
                        QStringLiteral("Folosește un template din Bibliotecă sau încarcă unul nou"),
                        QStringLiteral("Niciun document încă"));
    m_stack->addWidget(m_empty);
    m_view->setObjectName(QStringLiteral("documenteLista"));
    m_view->setModel(m_model);
    // The view does not take ownership of its delegate, so the delegate's constructor makes the
    // view its parent. The callback is the only way from a painted control to the screen.
    m_view->setItemDelegate(new DocumentDelegate([this](int r, int part) { cardAction(r, part); }, m_view));
    // Allowed because sizeHint gives the same size for every row; the view can then measure one
    // item instead of all of them.
    m_view->setUniformItemSizes(true);
    // The cards follow the list's width; they never scroll sideways.
    m_view->setResizeMode(QListView::Adjust);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setMouseTracking(true);
    // The filter sees key presses before the list handles them, so Enter, Space and Delete can act
    // on the current card.
    m_view->installEventFilter(this);
    AppTheme::setRole(m_view, "transparent");
    m_stack->addWidget(m_view);
    l->addWidget(m_stack, 1);

    // The button is in no layout; it floats over the list and resizeEvent places it.
    m_add = new QPushButton(Icons::icon(QStringLiteral("ctrPlus"), AppTheme::white), QStringLiteral("Document nou"), this);
    m_add->setObjectName(QStringLiteral("documenteNou"));
    m_add->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { background: {indigo}; color: white; border-radius: 24px; padding: 12px 20px; font-weight: bold; } "
                                                      "QPushButton:focus { border: 3px solid {primaryLight}; }")));
    connect(m_add, &QPushButton::clicked, this, [this] { _formular(std::nullopt); });
    // Draws the chips once before the first reply, with an empty list behind them; _incarca draws
    // them again when the reply arrives.
    showChips();
    reloadOnF5(this, [this] {
        auto t = _incarca();
        Q_UNUSED(t);
    });
    auto t = _incarca();
    Q_UNUSED(t);
}

// Keeps the floating button 24 pixels from the lower right corner and above the list. In an 800 by
// 600 screen a button of 180 by 48 goes to 596,528.
void DocumenteMeleScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    m_add->adjustSize();
    m_add->move(width() - m_add->width() - 24, height() - m_add->height() - 24);
    m_add->raise();
}

bool DocumenteMeleScreen::eventFilter(QObject *o, QEvent *e)
{
    // A card's actions by keyboard: Enter, Space or the menu key open them all; Delete deletes.
    if (o == m_view && e->type() == QEvent::KeyPress) {
        const auto *ke = static_cast<QKeyEvent *>(e);
        const QModelIndex i = m_view->currentIndex();
        // Without a current card the key goes on to the list untouched.
        if (!i.isValid())
            return false;
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter || ke->key() == Qt::Key_Space || ke->key() == Qt::Key_Menu) {
            QMenu *menu = allActions(i.row(), this);
            // popup returns at once, so the menu has to delete itself when closed.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(m_view->viewport()->mapToGlobal(m_view->visualRect(i).center()));
            return true;
        }
        if (ke->key() == Qt::Key_Delete) {
            // A copy, because a reload that finishes while the confirmation is open replaces the
            // model's records. For a final document the key is swallowed and nothing happens,
            // matching the disabled entry in cardMenu.
            const DocumentMeu d = documents().at(i.row());
            if (d.status != statusFinal)
                _sterge(d);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Loads the list for the current filters. The filters are read before the wait, so typing during a
// request does not change what it asks for.
QCoro::Task<void> DocumenteMeleScreen::_incarca()
{
    m_loading = true;
    m_stack->setCurrentWidget(m_loadingPage);
    ContracteAdminService *admin = &m_admin;
    const DocumenteService::Filtre filtre = documentFilters(m_tip, m_search->text(), m_range);
    // The latest filter's answer wins: an older one arriving late is dropped.
    auto guarded = LatestRequest::guard(this, &m_loads, [admin, filtre] { return DocumenteService(*admin).list(filtre); });
    const auto r = co_await std::move(guarded);
    // An empty result leaves m_loading set on purpose. If a search for "a" is overtaken by "ab",
    // the dropped reply for "a" must not hide the loading page; the one for "ab" clears the flag.
    if (!r)
        co_return;
    m_loading = false;
    // A reply that cannot be read keeps the list shown.
    if (r->ok())
        m_model->setRecords(r->value->items);
    // The type chips are derived from the loaded records, so they are rebuilt after every accepted
    // reply.
    showChips();
    showBody();
}

// Loading comes first, then empty, then the list. After a failed load the row count is that of the
// previous records, so an older list comes back into view.
void DocumenteMeleScreen::showBody()
{
    if (m_loading)
        m_stack->setCurrentWidget(m_loadingPage);
    else if (m_model->rowCount() == 0)
        m_stack->setCurrentWidget(m_empty);
    else
        m_stack->setCurrentWidget(m_view);
}

// Redraws the date chip and rebuilds all type chips from m_range, m_tip and the loaded records.
// The chips keep no state that matters, so whoever changes one of these calls this afterwards.
void DocumenteMeleScreen::showChips()
{
    m_rangeChip->setText(rangeLabel(m_range));
    m_rangeChip->setIcon(Icons::icon(QStringLiteral("calendar"), m_range ? AppTheme::indigo : AppTheme::grey));
    // A chip's look: tinted when a range is set, plain otherwise.
    m_rangeChip->setStyleSheet(AppTheme::css(
        m_range ? QStringLiteral("QPushButton { background: {indigoTint}; color: {indigo}; border: 2px solid {indigo}; border-radius: 16px; padding: 6px 14px; font-weight: 600; }")
                : QStringLiteral("QPushButton { background: white; color: {textBody}; border: 1px solid {border}; border-radius: 16px; padding: 6px 14px; font-weight: 600; }")));
    m_rangeClear->setVisible(bool(m_range));
    clearCards(m_chips);
    auto add = [this](const QString &label, std::optional<QString> key, bool selected) {
        auto *chip = new ChoiceChip(label, AppTheme::indigo, selected);
        chip->setObjectName(QStringLiteral("documenteChip"));
        // The "Toate" chip has an empty "tip" property, while its click handler passes an empty
        // optional.
        chip->setProperty("tip", key.value_or(QString()));
        connect(chip, &QPushButton::clicked, this, [this, key] { selecteazaTip(key); });
        m_chips->addWidget(chip);
    };
    add(QStringLiteral("Toate"), std::nullopt, !m_tip);
    for (const QString &key : documentChips(m_model->records(), m_tip))
        add(documentKindLabel(key), key, m_tip == key);
}

void DocumenteMeleScreen::selecteazaTip(const std::optional<QString> &tip)
{
    // A second click on the selected kind removes the filter, as "Toate" does. With m_tip "a",
    // clicking "a" gives no filter and clicking "b" gives "b". The argument refers to the key
    // stored with the clicked chip, so it must be read before showChips replaces the chips.
    m_tip = (tip && m_tip == tip) ? std::nullopt : tip;
    showChips();
    auto t = _incarca();
    Q_UNUSED(t);
}

// Opens the range picker on the current interval, if there is one. Cancelling keeps that interval
// and sends no request.
void DocumenteMeleScreen::_selecteazaInterval()
{
    std::optional<DateRange::Range> initial;
    if (m_range)
        initial = DateRange::Range{m_range->start, m_range->end};
    const std::optional<DateRange::Range> picked = DateRange::pick(this, QStringLiteral("Interval dată"), kFirst, kLast, initial);
    showChips(); // the chip's checked look follows the range, not the press
    if (!picked)
        return;
    m_range = DayRange{picked->start, picked->stop};
    showChips();
    auto t = _incarca();
    Q_UNUSED(t);
}

void DocumenteMeleScreen::clearInterval()
{
    m_range.reset();
    showChips();
    auto t = _incarca();
    Q_UNUSED(t);
}

// Single entry point for clicks on a card. The row is checked against the current list, and the
// record is copied so that a reload during the action cannot change it.
void DocumenteMeleScreen::cardAction(int row, int part)
{
    if (row < 0 || row >= documents().size())
        return;
    const DocumentMeu d = documents().at(row);
    if (part == Status) {
        auto t = _toggleStatus(d);
        Q_UNUSED(t);
    } else if (part == Word) {
        auto t = _editeazaInWord(d);
        Q_UNUSED(t);
    } else if (part == Download) {
        auto t = _descarca(d);
        Q_UNUSED(t);
    } else if (part == Menu) {
        QMenu *menu = cardMenu(row, this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // This path starts from a mouse click, so the menu opens at the pointer; the keyboard path
        // opens its menu at the centre of the card.
        menu->popup(QCursor::pos());
    }
}

// Builds the menu without showing it; row must be valid, and the caller decides how the menu is
// shown and deleted. The entries capture the record by value, so they still act on the same
// document if the list reloads while the menu is open.
QMenu *DocumenteMeleScreen::cardMenu(int row, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("documentMeniu"));
    const DocumentMeu d = documents().at(row);
    QAction *meta = menu->addAction(Icons::icon(QStringLiteral("ctrPen"), AppTheme::primary), QStringLiteral("Editează metadata"));
    meta->setObjectName(QStringLiteral("meta"));
    connect(meta, &QAction::triggered, this, [this, d] { _formular(d); });
    // A final document keeps its delete entry, but disabled, with a second disabled line that says
    // how to unlock it.
    if (d.status == statusFinal) {
        QAction *del = menu->addAction(Icons::icon(QStringLiteral("ctrDelete"), AppTheme::textHint),
                                       QStringLiteral("Șterge (doar Nesalvat)"));
        del->setObjectName(QStringLiteral("delete"));
        del->setEnabled(false);
        QAction *why = menu->addAction(QStringLiteral("Click pe „Salvat\" întâi ca să-l faci Nesalvat"));
        why->setObjectName(QStringLiteral("deleteHint"));
        why->setEnabled(false);
    } else {
        QAction *del = menu->addAction(Icons::icon(QStringLiteral("ctrDelete"), AppTheme::error), QStringLiteral("Șterge"));
        del->setObjectName(QStringLiteral("delete"));
        DesktopHabits::markDanger(menu, del);
        connect(del, &QAction::triggered, this, [this, d] { _sterge(d); });
    }
    return menu;
}

// The keyboard's version of the card: cardMenu plus the three actions that otherwise exist only as
// painted controls. The order becomes status, Word, download, separator, metadata, delete.
QMenu *DocumenteMeleScreen::allActions(int row, QWidget *parent)
{
    QMenu *menu = cardMenu(row, parent);
    const DocumentMeu d = documents().at(row);
    // cardMenu adds the metadata entry first; everything below is inserted in front of it.
    QAction *first = menu->actions().value(0);
    auto *status = new QAction(d.status == statusFinal ? QStringLiteral("Fă-l Nesalvat") : QStringLiteral("Salvează (blochează)"), menu);
    status->setObjectName(QStringLiteral("status"));
    connect(status, &QAction::triggered, this, [this, d] {
        auto t = _toggleStatus(d);
        Q_UNUSED(t);
    });
    auto *word = new QAction(Icons::icon(QStringLiteral("ctrPen"), AppTheme::indigo),
                             QStringLiteral("Editează conținut în Word"), menu);
    word->setObjectName(QStringLiteral("word"));
    connect(word, &QAction::triggered, this, [this, d] {
        auto t = _editeazaInWord(d);
        Q_UNUSED(t);
    });
    auto *download = new QAction(Icons::icon(QStringLiteral("download"), AppTheme::primary), QStringLiteral("Descarcă"), menu);
    download->setObjectName(QStringLiteral("download"));
    connect(download, &QAction::triggered, this, [this, d] {
        auto t = _descarca(d);
        Q_UNUSED(t);
    });
    menu->insertActions(first, {status, word, download});
    menu->insertSeparator(first);
    return menu;
}

// Gives a control's rectangle in the list's viewport coordinates, or an empty one for an unknown
// part. The row must exist, because its status text decides how wide the pill is.
QRect DocumenteMeleScreen::partRect(int row, int part) const
{
    const QRect r = m_view->visualRect(m_model->index(row));
    const CardGeometry g(r, QFontMetrics(m_view->font()), statusText(documents().at(row).status));
    switch (part) {
    case Status:
        return g.status;
    case Word:
        return g.word;
    case Download:
        return g.download;
    case Menu:
        return g.menu;
    default:
        return {};
    }
}

// Typed values win over the stored record, and the record over a blank form dated today. Passing
// both is the retry after a failed save.
void DocumenteMeleScreen::_formular(std::optional<DocumentMeu> d, std::optional<DocumentForm> typed)
{
    DocumentForm form = typed ? *typed : (d ? DocumentForm::of(*d) : DocumentForm::nou(Clock::today()));
    auto *dialog = new DocumentFormDialog(std::move(form), this);
    openDialog(dialog, this, [this, dialog] {
        // form() returns a copy that the coroutine keeps as its parameter, so saving does not
        // depend on the dialog staying open.
        auto t = saveNow(dialog->form());
        Q_UNUSED(t);
    });
}

// Sends a new document or an update, depending on whether the form holds an existing record. No
// answer ends it quietly, a false one reopens the form, and a true one reloads the list.
QCoro::Task<void> DocumenteMeleScreen::saveNow(DocumentForm form)
{
    ContracteAdminService *admin = &m_admin;
    const bool nou = !form.existing;
    const DocumenteService::Upload up = form.upload();
    const DocumenteService::Update upd = form.update();
    // Both requests are captured by value and only the one that applies is sent; the lambda does
    // not touch the form or the screen.
    auto sent = sendAndShow(this, m_bar, [admin, nou, up, upd] {
        const DocumenteService svc(*admin);
        return nou ? svc.upload(up) : svc.update(upd);
    });
    const std::optional<bool> ok = co_await std::move(sent);
    if (!ok)
        co_return;
    if (!*ok) {
        // What was typed, and the picked file, come back for another try.
        _formular(form.existing, form);
        co_return;
    }
    auto reload = _incarca();
    co_await std::move(reload);
}

// Switches the document between draft and final. The record is a by-value parameter, so it lives
// in the coroutine's frame across the waits, even when the menu or card it came from is gone.
QCoro::Task<void> DocumenteMeleScreen::_toggleStatus(DocumentMeu d)
{
    ContracteAdminService *admin = &m_admin;
    // Only id and status are set, so the request carries no texts, date or file.
    DocumenteService::Update u;
    u.id = d.id;
    u.status = nextStatus(d.status);
    // No load counter is passed, so a status change does not compete with list loads counted in
    // m_loads.
    auto guarded = LatestRequest::guard(this, nullptr, [admin, u] { return DocumenteService(*admin).update(u); });
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return;
    // The request must have gone through and the reply must also say success; a readable reply
    // that reports a refusal counts as a failure, and its message is shown.
    const bool ok = r->ok() && jr::isTrue(r->value->if_contains("success"));
    if (!ok) {
        const QString m = replyText(r);
        m_bar->show(MessageBar::Level::Error, m.isEmpty() ? QStringLiteral("Eroare") : m, 2000);
        co_return;
    }
    m_bar->show(MessageBar::Level::Success,
                u.status == statusFinal ? QStringLiteral("✓ Document SALVAT") : QStringLiteral("✎ Document NESALVAT (poți modifica)"),
                2000);
    // The shown record is not changed in place; the new status appears through the reload. It may
    // also drop out of the list if it no longer fits the filters.
    auto reload = _incarca();
    co_await std::move(reload);
}

// Asks first, then deletes. The status is not checked here: both the Delete key and the menu offer
// this only for documents that are not final, and a new caller must do the same. The record must
// stay alive while the question is open, since its id is read afterwards.
void DocumenteMeleScreen::_sterge(const DocumentMeu &d)
{
    if (!confirmDelete(this, QStringLiteral("Ștergi documentul \"%1\"?").arg(d.titlu)))
        return;
    auto t = deleteNow(d.id);
    Q_UNUSED(t);
}

QCoro::Task<void> DocumenteMeleScreen::deleteNow(qint64 id)
{
    ContracteAdminService *admin = &m_admin;
    auto sent = sendThenReload(
        this, m_bar, [admin, id] { return DocumenteService(*admin).deleteDocument(id); }, [this] { return _incarca(); });
    co_await std::move(sent);
}

// Fetches the file by id and offers the stored file name when saving.
QCoro::Task<void> DocumenteMeleScreen::_descarca(DocumentMeu d)
{
    ContracteAdminService *admin = &m_admin;
    const qint64 id = d.id;
    SavedDownload s;
    s.fetch = [admin, id] { return DocumenteService(*admin).download(id); };
    s.suggested = d.fisierNume;
    s.prompt = QStringLiteral("Salvează documentul");
    s.announce = true;
    auto t = downloadAndSave(this, m_bar, std::move(s));
    co_await std::move(t);
}

// Hands the document to the shared Word round trip: download, edit, upload under the same id,
// reload. The download and upload steps hold only the service, the id and the name, so they do not
// need the screen.
QCoro::Task<void> DocumenteMeleScreen::_editeazaInWord(DocumentMeu d)
{
    ContracteAdminService *admin = &m_admin;
    RoundTrip trip;
    trip.id = d.id;
    trip.fileName = d.fisierNume;
    trip.texts = documentTexts(d);
    trip.keepCopyWhenPageGone = true;
    const qint64 id = d.id;
    const QString name = d.fisierNume;
    trip.download = [admin, id] { return DocumenteService(*admin).download(id); };
    // The stored name goes back unchanged.
    trip.upload = [admin, id, name](QByteArray bytes) { return DocumenteService(*admin).uploadBlob(id, name, bytes); };
    // The round trip can finish after the user has left the screen; the guarded pointer then skips
    // the reload.
    QPointer<DocumenteMeleScreen> self(this);
    trip.uploaded = [self] {
        if (self) {
            auto reload = self->_incarca();
            Q_UNUSED(reload);
        }
    };
    auto t = editInWordProcessor(this, m_bar, std::move(trip));
    co_await std::move(t);
}

} // namespace Contracte
