/*
 * Loads one questionnaire from the server and lets the user edit its title, description,
 * questions, options and images. loadTask() fills m_detaliu and m_intrebari, and rebuild() draws
 * the cards from those two. Edits to questions, options and images go through change(), which asks
 * for a new load once the server accepts, so the cards are not patched by hand. The title and
 * description are saved apart by saveTask(); the texts kept in m_titluStored and m_descriereStored
 * tell typed text from loaded text. Server calls are coroutines, so code after a wait must check
 * the guarded result or a QPointer before it touches the screen.
 */
#include "modules/teste/screens/chestionar_detaliu_screen.h"

#include "core/session/app_context.h"
#include "documents/image_fetch.h"
#include "modules/teste/pdf_martor_service.h"
#include "modules/teste/screens/teste_common.h"
#include "modules/teste/teste_editor.h"
#include "ui/desktop_habits.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/teacher/teacher_list.h"
#include "ui/teacher/teacher_nav.h"
#include "ui/theme.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace {

QLabel *fieldLabel(const QString &text)
{
    auto *l = new Label(text);
    AppTheme::setRole(l, "fieldLabel");
    return l;
}

// Writes the colour with its own opacity for a style sheet; QColor::name() gives only #rrggbb and
// would drop it. Alpha runs from 0 to 255, so the 38 used for the badges is about 15% and lets the
// card show through.
QString rgba(const QColor &c, int alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

// The height is fixed from the font, not from the text: with a line spacing of 18, three lines
// give 18 * 3 + 16 = 70 pixels, and longer text scrolls inside the field. Tab moves on to the next
// field instead of being typed.
QPlainTextEdit *multiLine(const QString &name, const QString &text, int lines)
{
    auto *e = new QPlainTextEdit(text);
    e->setObjectName(name);
    e->setTabChangesFocus(true);
    const int h = e->fontMetrics().lineSpacing() * lines + 16;
    e->setFixedHeight(h);
    return e;
}

// A dialog with a title, the caller's fields and "Anulează" / `okText`;
// `onOk` says whether it sent a change: the dialog then stays open until the
// change's answer (ui/widgets/dialog_save.h), else it stays as it is.
QDialog *formDialog(QWidget *parent, const QString &name, const QString &title, const QString &okText,
                    const std::function<void(QVBoxLayout *)> &fill, std::function<bool(QDialog *)> onOk)
{
    // Dialogs::frame hands back its layout through l, which therefore has a value only after the
    // next line. fill runs here, before formDialog returns, so callers may capture their locals by
    // reference in it.
    QVBoxLayout *l = nullptr;
    QDialog *d = Dialogs::frame(parent, name, title, l, 480, 8);
    // The dialog is destroyed once closed, so whoever waits for an answer must hold it by
    // QPointer, as change() does.
    d->setAttribute(Qt::WA_DeleteOnClose);
    fill(l);
    l->addSpacing(6);
    QPushButton *ok = Dialogs::buttonRow(d, l, okText).ok;
    // onOk is moved into the connection and runs long after the caller has returned, so it must
    // capture by value. The dialog is marked as saving before onOk runs; when onOk answers false
    // (an empty text, a screen that is gone), the mark is taken back and the user can go on
    // editing.
    QObject::connect(ok, &QPushButton::clicked, d, [d, ok, onOk = std::move(onOk)] {
        DialogSave::started(d, ok);
        if (!onOk(d))
            DialogSave::cancelled(d);
    });
    // open() does not block: the caller gets the dialog while it is still on screen, and the
    // result arrives through the OK button's handler.
    d->open();
    return d;
}

// A box of fixed height standing in for a picture that is not shown; without a text only the icon
// is centred.
QWidget *greyBox(const QString &icon, const QString &text, const QString &name)
{
    auto *box = new QFrame;
    box->setObjectName(name);
    box->setFixedHeight(100);
    // The style is bound to the object name because QLabel is itself a QFrame: a plain QFrame rule
    // would also paint the background and the rounded corners on the icon and the text inside.
    box->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#%1 { background: {surfaceGrey}; border-radius: 6px; }").arg(name)));
    auto *l = new QVBoxLayout(box);
    auto *i = Icons::label(icon, AppTheme::textHint, 36);
    l->addStretch();
    l->addWidget(i, 0, Qt::AlignCenter);
    if (!text.isEmpty())
        l->addWidget(plainLabel(text, AppTheme::css(QStringLiteral("color: {textSecondary};")), QStringLiteral("placeholderText")),
                     0, Qt::AlignCenter);
    l->addStretch();
    return box;
}

// What a question's or an option's menu does.
struct MeniuActiuni {
    std::function<void()> editeaza;
    std::function<void()> sterge;
    std::function<void()> imagine;       // add or replace the image
    std::function<void()> stergeImagine; // offered only when there is one
};

// Builds the menu shared by questions and options. Removing the image is offered only when
// areImagine is set, so stergeImagine is not connected otherwise. The owner is the context of the
// connections, which end with it; the callbacks may therefore use the owner directly.
QMenu *meniuElement(QWidget *owner, bool areImagine, const MeniuActiuni &a)
{
    auto *menu = new QMenu(owner);
    QAction *edit = menu->addAction(Icons::icon(QStringLiteral("pencil"), AppTheme::primary), QStringLiteral("Editează"));
    edit->setObjectName(QStringLiteral("edit"));
    QAction *del = menu->addAction(Icons::icon(QStringLiteral("bin"), AppTheme::error), QStringLiteral("Șterge"));
    del->setObjectName(QStringLiteral("delete"));
    DesktopHabits::markDanger(menu, del);
    QAction *img = menu->addAction(Icons::icon(QStringLiteral("image"), AppTheme::primary),
                                   areImagine ? QStringLiteral("Înlocuiește imagine") : QStringLiteral("Adaugă imagine"));
    img->setObjectName(QStringLiteral("image"));
    if (areImagine) {
        QAction *delImg = menu->addAction(Icons::icon(QStringLiteral("bin"), AppTheme::error), QStringLiteral("Șterge imagine"));
        delImg->setObjectName(QStringLiteral("deleteImage"));
        DesktopHabits::markDanger(menu, delImg);
        QObject::connect(delImg, &QAction::triggered, owner, a.stergeImagine);
    }
    QObject::connect(edit, &QAction::triggered, owner, a.editeaza);
    QObject::connect(del, &QAction::triggered, owner, a.sterge);
    QObject::connect(img, &QAction::triggered, owner, a.imagine);
    return menu;
}

} // namespace

// m_add gets the screen as its parent because it floats above the page and belongs to no layout;
// the other widgets made here without a parent are adopted when their layout is installed.
ChestionarDetaliuScreen::ChestionarDetaliuScreen(AppContext &ctx, qint64 chestionarId, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_id(chestionarId)
    , m_bar(new MessageBar)
    , m_pdf(appBarButton(QStringLiteral("pdf"), QStringLiteral("Previzualizare PDF martor"), QStringLiteral("pdfButton")))
    , m_titlu(new QLineEdit)
    , m_descriere(multiLine(QStringLiteral("descriereField"), QString(), 3))
    , m_info(new Label)
    , m_kind(new Label)
    , m_heading(new Label)
    , m_list(new QVBoxLayout)
    , m_add(new QPushButton(this))
{
    setObjectName(QStringLiteral("chestionarDetaliu"));
    QVBoxLayout *outer = pageColumn(this);
    auto *bar = new VelatroAppBar(m_ctx, QStringLiteral("Detalii Chestionar"));
    bar->addAction(m_pdf);
    QToolButton *refresh = appBarButton(QStringLiteral("refresh"), QStringLiteral("Reîncarcă"), QStringLiteral("refreshButton"));
    bar->addAction(refresh);
    outer->addWidget(bar);
    connect(m_pdf, &QToolButton::clicked, this, [this] { _previzualizarePdf(); });
    connect(refresh, &QToolButton::clicked, this, [this] { _load(); });

    auto *content = Layouts::scrollArea();
    content->setObjectName(QStringLiteral("detaliuScroll"));
    AppTheme::setRole(content, "transparent");
    auto *inner = new QWidget;
    auto *col = Layouts::vbox(inner, {16, 12, 16, 16}, 8);
    col->addWidget(fieldLabel(QStringLiteral("Titlu chestionar")));
    m_titlu->setObjectName(QStringLiteral("titluField"));
    col->addWidget(m_titlu);
    col->addWidget(fieldLabel(QStringLiteral("Descriere")));
    col->addWidget(m_descriere);
    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch();
    auto *save = new QPushButton(Icons::icon(QStringLiteral("save"), Qt::white, 18), QStringLiteral("Salvează"));
    save->setObjectName(QStringLiteral("salveazaButton"));
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, [this] { _saveChestionar(); });
    saveRow->addWidget(save);
    col->addLayout(saveRow);
    m_info->setObjectName(QStringLiteral("infoLine"));
    // Discipline and chapter names come from the server, so they are shown as plain text: a "<" in
    // a name stays a character instead of being read as markup.
    m_info->setTextFormat(Qt::PlainText);
    m_info->setWordWrap(true);
    m_kind->setObjectName(QStringLiteral("kindBadge"));
    // The badge stays hidden until rebuild() has a loaded questionnaire to take the type from.
    m_kind->setVisible(false);
    auto *infoRow = new QHBoxLayout;
    infoRow->addWidget(m_info, 1);
    infoRow->addWidget(m_kind, 0, Qt::AlignTop);
    col->addLayout(infoRow);
    m_heading->setObjectName(QStringLiteral("intrebariHeading"));
    m_heading->setStyleSheet(AppTheme::css(QStringLiteral("color: {text}; font-size: 13pt; font-weight: 700; margin-top: 6px;")));
    col->addWidget(m_heading);
    m_list->setSpacing(10);
    col->addLayout(m_list);
    col->addSpacing(90); // the floating button never covers the last card
    col->addStretch();
    content->setWidget(inner);

    // The status view wraps only the scrolled content. The message bar sits above it in the same
    // column, so a message stays visible while the view shows loading or an error.
    m_status = new StatusView(content);
    auto *body = new QWidget;
    auto *bl = Layouts::vbox(body, {0, 8, 0, 0}, 0);
    auto *barRow = Layouts::hbox(nullptr, {16, 0, 16, 0});
    barRow->addWidget(m_bar);
    bl->addLayout(barRow);
    bl->addWidget(m_status, 1);
    outer->addWidget(body, 1);
    connect(m_status, &StatusView::retryRequested, this, [this] { _load(); });

    Teacher::roundAddButton(m_add, QStringLiteral("addIntrebare"), QStringLiteral("Adaugă întrebare"));
    connect(m_add, &QPushButton::clicked, this, [this] { _addIntrebare(); });
    // Hidden until rebuild() finds at least one question, since previewTask() has nothing to print
    // without one.
    m_pdf->setVisible(false);
    // Must stay last: loading shows its state in m_status and later fills the widgets set up
    // above.
    _load();
}

// No layout moves the floating button, so it has to be placed again after each change of size.
void ChestionarDetaliuScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeAddButton();
}

// F5 does the same as the refresh button and goes no further; other keys keep their usual
// handling.
void ChestionarDetaliuScreen::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F5) {
        _load();
        return;
    }
    QWidget::keyPressEvent(e);
}

void ChestionarDetaliuScreen::placeAddButton() { Teacher::placeFloating(m_add); }

// Before the first successful load, or when the server sends no type, the questionnaire counts as
// a knowledge test.
QString ChestionarDetaliuScreen::_tipChestionar() const
{
    if (!m_detaliu)
        return QStringLiteral("test_cunostinte");
    return jr::text(*m_detaliu, "tip_chestionar", QStringLiteral("test_cunostinte"));
}

namespace {
// Reads the member a, or b when a is absent or null: {"a": null, "b": "Chimie"} gives "Chimie". An
// empty string in a is still a value and does not lead to b.
QString firstText(const json::object &o, const char *a, const char *b)
{
    const json::value *v = jr::member(o, a);
    if (!v || v->is_null())
        v = jr::member(o, b);
    return jr::text(v);
}
} // namespace

// Fetches the questionnaire and replaces what the screen holds. The members change only after both
// the request and the reading of the questions have succeeded, so a failure leaves the previous
// questions and texts in place behind the error.
QCoro::Task<void> ChestionarDetaliuScreen::loadTask()
{
    m_loading = true;
    m_status->showLoading();
    // The id is copied so that the request's closure does not need the screen.
    const qint64 id = m_id;
    auto request = LatestRequest::guard(this, &m_loads, Teste::chestionare(m_ctx),
                                        [id](const ChestionareApiService &s) { return s.getChestionarDetaliu(id); });
    auto r = co_await std::move(request);
    // An empty result means the answer is no longer for this task. It returns without touching a
    // member, because the screen itself may be gone by now.
    if (!r)
        co_return;
    m_loading = false;
    if (!r->ok()) {
        m_status->showError(QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    // The questions are read into a local list first: if one of them cannot be read, the exception
    // drops the whole list and m_intrebari keeps its earlier contents.
    QList<IntrebareDB> intrebari;
    try {
        if (const json::array *a = jr::arrayAt(*r->value, "intrebari")) {
            for (const json::object &q : jr::objects(*a))
                intrebari.append(IntrebareDB::fromJson(q));
        }
    } catch (...) {
        m_status->showError(QStringLiteral("Eroare: ") + LatestRequest::failureText(std::current_exception()));
        co_return;
    }
    // The object is moved out of the result, so from here on the fields have to be read from
    // m_detaliu.
    m_detaliu = std::move(*r->value);
    m_intrebari = std::move(intrebari);
    // Text typed since the last load or save stays; the rest follows the server.
    const QString titlu = jr::text(*m_detaliu, "titlu");
    const QString descriere = jr::text(*m_detaliu, "descriere");
    // With "A" stored and "B" from the server, an untouched "A" in the field becomes "B". If the
    // user had typed "A2", the field keeps it. Both comparisons must come before the stored texts
    // are replaced below.
    if (m_titlu->text() == m_titluStored)
        m_titlu->setText(titlu);
    if (m_descriere->toPlainText() == m_descriereStored)
        m_descriere->setPlainText(descriere);
    // Stored even when the field kept the user's text: in the example above "A2" is now compared
    // with "B", so hasUnsavedChanges() still reports it.
    m_titluStored = titlu;
    m_descriereStored = descriere;
    m_status->showContent();
    rebuild();
}

// Throws away the old cards and draws new ones from m_detaliu and m_intrebari. It sends nothing
// and leaves the title and description fields alone, so typed text survives it.
void ChestionarDetaliuScreen::rebuild()
{
    // takeAt() hands over the layout item but not the widget in it, so the two are freed
    // separately. The widget waits for the event loop through deleteLater(), so a card is not
    // destroyed while one of its own signals is still being handled.
    while (QLayoutItem *it = m_list->takeAt(0)) {
        if (QWidget *w = it->widget())
            w->deleteLater();
        delete it;
    }
    m_pdf->setVisible(!m_intrebari.isEmpty());
    // Without a loaded questionnaire the info line and the badge are left as they are, since there
    // is no type or discipline to show.
    if (m_detaliu) {
        const bool test = _esteTest();
        m_info->setText(QStringLiteral("Disciplina: ") + firstText(*m_detaliu, "disciplina_denumire", "disciplina")
                        + QStringLiteral("\nCapitol: ") + firstText(*m_detaliu, "capitol_denumire", "capitol"));
        m_info->setStyleSheet(AppTheme::css(QStringLiteral("color: {textBody};")));
        m_kind->setText(test ? QStringLiteral("TEST CUNOȘTINȚE") : QStringLiteral("SATISFACȚIE"));
        m_kind->setStyleSheet(AppTheme::css(
            test ? QStringLiteral("background: {primaryTint}; color: {primaryDark}; border-radius: 8px; padding: 3px 10px; font-weight: 700;")
                 : QStringLiteral("background: {successTint}; color: {successDark}; border-radius: 8px; padding: 3px 10px; font-weight: 700;")));
        m_kind->setVisible(true);
    }
    m_heading->setText(QStringLiteral("Întrebări (") + QString::number(m_intrebari.size()) + u')');
    for (int i = 0; i < m_intrebari.size(); ++i)
        m_list->addWidget(intrebareCard(i, m_intrebari[i]));
}

// Returns a widget at once and fills it when the picture arrives, so the cards can be drawn
// without waiting for the network. The label has its final height of 150 from the start, so a
// picture that loads does not push the cards below it.
QWidget *ChestionarDetaliuScreen::imagine(const QString &url, const std::optional<QString> &mime)
{
    // An SVG is never fetched for the screen: it only says what it is.
    if (mime && mime->contains(QLatin1String("svg")))
        return greyBox(QStringLiteral("image"), QStringLiteral("SVG (previzualizare indisponibilă)"),
                       QStringLiteral("svgPlaceholder"));
    auto *view = new Label;
    view->setObjectName(QStringLiteral("imagine"));
    view->setFixedHeight(150);
    view->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPointer<QLabel> target(view);
    const auto api = Teste::chestionare(m_ctx);
    // Without an api object there are no headers to send, so the label stays empty and no fetch is
    // started.
    if (!api) {
        view->setText(QString());
        return view;
    }
    // A coroutine without captures, called on the spot: the lambda object dies at the end of this
    // statement, so captures would dangle after the first wait, whereas parameters taken by value
    // are copied into the coroutine and live as long as it does. Keep new inputs as value
    // parameters.
    [](QPointer<QLabel> target, QNetworkAccessManager *nam, QUrl url, QUrl platform, HeaderList headers) -> QCoro::Task<void> {
        auto fetch = ImageFetch::fetch(nam, url, platform, headers);
        const std::optional<ImageFetch::Result> r = co_await std::move(fetch);
        // rebuild() may have deleted the card during the fetch; the QPointer is then null and the
        // picture is dropped.
        if (!target)
            co_return;
        // Covers both a fetch that gave nothing and an answer that holds no usable image.
        if (!r || r->image.isNull()) {
            // The broken-image box in place of the picture.
            target->setObjectName(QStringLiteral("imagineLipsa"));
            target->setFixedHeight(100);
            target->setAlignment(Qt::AlignCenter);
            target->setPixmap(Icons::pixmap(QStringLiteral("image_broken"), AppTheme::textHint, 36));
            target->setStyleSheet(AppTheme::css(QStringLiteral("background: {surfaceGrey}; border-radius: 6px;")));
            co_return;
        }
        // Only the height is given, so the proportions are kept: a picture of 600 x 300 becomes
        // 300 x 150. A picture lower than 150 is enlarged.
        const QPixmap pm = QPixmap::fromImage(r->image.scaledToHeight(150, Qt::SmoothTransformation));
        target->setPixmap(pm);
        // Set only for a real picture, which tells it apart from a label still waiting or showing
        // the broken-image icon.
        target->setProperty("loaded", true);
    }(target, m_ctx.api().network(), QUrl(url), m_ctx.api().server(), api->authHeaders());
    return view;
}

// Builds the card of one question: number, type badge, menu, statement, picture, options and the
// button for a new option. The object name counts from 0 while the badge counts from 1, so
// intrebare_0 shows the number 1.
QWidget *ChestionarDetaliuScreen::intrebareCard(int index, const IntrebareDB &q)
{
    auto *c = new QFrame;
    c->setObjectName(QStringLiteral("intrebare_%1").arg(index));
    AppTheme::setRole(c, "card");
    auto *l = Layouts::vbox(c, {14, 10, 8, 10}, 6);
    auto *head = new QHBoxLayout;
    auto *nr = new Label(QString::number(index + 1));
    nr->setObjectName(QStringLiteral("numar"));
    nr->setAlignment(Qt::AlignCenter);
    nr->setFixedSize(28, 28);
    AppTheme::setRole(nr, "numberBadge");
    head->addWidget(nr);
    const TesteEditor::TipIntrebare tip = TesteEditor::tipOf(q.tipIntrebare);
    auto *badge = new Label(tip.badge);
    badge->setObjectName(QStringLiteral("tip"));
    badge->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 2px 8px; font-size: 9pt; font-weight: 700;")
                             .arg(tip.color.name(), rgba(tip.color, 38)));
    head->addWidget(badge);
    // Points belong to knowledge tests only; a satisfaction card shows none.
    if (_esteTest()) {
        head->addWidget(plainLabel(TesteEditor::numarText(q.punctajIntrebare) + QStringLiteral(" pct"),
                                   AppTheme::css(QStringLiteral("color: {textSecondary};")), QStringLiteral("punctaj")));
    }
    head->addStretch();
    // The actions hold a copy of the question. q refers to an element of m_intrebari, which the
    // next load replaces, so a captured reference could outlive what it points to.
    QMenu *menu = meniuElement(this, q.areImagine,
                               {.editeaza = [this, q] { _editIntrebare(q); },
                                .sterge = [this, q] { _deleteIntrebare(q); },
                                .imagine = [this, q] { _uploadImagineIntrebare(q); },
                                .stergeImagine = [this, q] { _deleteImagineIntrebare(q); }});
    head->addWidget(Teacher::moreButton(QStringLiteral("intrebareMenu"), 20, menu));
    l->addLayout(head);
    QLabel *enunt = plainLabel(q.enunt, AppTheme::css(QStringLiteral("color: {text}; font-size: 11.5pt;")), QStringLiteral("enunt"));
    enunt->setWordWrap(true);
    l->addWidget(enunt);
    if (q.areImagine) {
        // The address of the picture needs the api object; when there is none, imagine() finds
        // that out too and returns its empty label.
        const auto api = Teste::chestionare(m_ctx);
        l->addWidget(imagine(api ? api->imagineIntrebareUrl(q.id) : QString(), q.enuntImagineMime));
    }
    if (!q.optiuni.isEmpty()) {
        auto *line = Layouts::divider();
        l->addWidget(line);
        for (int i = 0; i < q.optiuni.size(); ++i)
            l->addWidget(optiuneRow(i, q, q.optiuni[i]));
    }
    auto *add = new QPushButton(Icons::icon(QStringLiteral("plus"), AppTheme::primary, 16), QStringLiteral("Adaugă opțiune"));
    add->setObjectName(QStringLiteral("addOptiune"));
    AppTheme::setRole(add, "text");
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, [this, q] { _addOptiune(q); });
    l->addWidget(add, 0, Qt::AlignLeft);
    return c;
}

// Builds one option's row. What the marker shows depends on the option and not on the
// questionnaire: with a satisfaction score it is the score on its Likert colour, without one it is
// a letter.
QWidget *ChestionarDetaliuScreen::optiuneRow(int index, const IntrebareDB &q, const OptiuneDB &o)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("optiune_%1").arg(index));
    auto *outer = Layouts::vbox(row, {0, 0, 0, 0});
    auto *l = new QHBoxLayout;
    auto *marker = new Label;
    marker->setObjectName(QStringLiteral("marker"));
    marker->setAlignment(Qt::AlignCenter);
    marker->setFixedSize(28, 28);
    QColor color;
    if (o.punctajSatisfactie) {
        color = TesteEditor::likertColor(*o.punctajSatisfactie);
        // The badge has room for a whole number, so the score is rounded here for display only;
        // the edit dialog shows the stored score.
        marker->setText(QString::number(TesteEditor::rotunjit(*o.punctajSatisfactie)));
        marker->setStyleSheet(QStringLiteral("color: %1; background: %2; border: 2px solid %1; border-radius: 14px; font-weight: 700;")
                                  .arg(color.name(), rgba(color, 38)));
    } else {
        color = o.esteCorecta ? AppTheme::success : AppTheme::textSecondary;
        // The letters start again after Z: index 0 gives A, 25 gives Z, and 27 gives 27 % 26 = 1,
        // so B. The letter follows the position in the list and may change when an option is added
        // or deleted.
        marker->setText(QString(QChar(u'A' + (index % 26))));
        marker->setStyleSheet(QStringLiteral("color: %1; background: %2; border: 1px solid %1; border-radius: 14px; font-weight: 700;")
                                  .arg(color.name(), rgba(color, 30)));
    }
    // Keeps the chosen colour readable from the widget, where otherwise it exists only inside the
    // style sheet text.
    marker->setProperty("markerColor", color);
    l->addWidget(marker, 0, Qt::AlignTop);
    QLabel *label = plainLabel(o.eticheta, QString(), QStringLiteral("eticheta"));
    label->setWordWrap(true);
    QFont f = label->font();
    f.setWeight(o.punctajSatisfactie || o.esteCorecta ? QFont::Medium : QFont::Normal);
    label->setFont(f);
    l->addWidget(label, 1);
    // The check mark needs a correct option without a satisfaction score; with a score, the marker
    // already carries the meaning.
    if (o.esteCorecta && !o.punctajSatisfactie) {
        auto *ok = new Label;
        ok->setObjectName(QStringLiteral("corecta"));
        ok->setPixmap(Icons::pixmap(QStringLiteral("check"), AppTheme::success, 18));
        l->addWidget(ok);
    }
    if (o.necesitaText) {
        auto *t = new Label;
        t->setObjectName(QStringLiteral("necesitaText"));
        t->setToolTip(QStringLiteral("Necesită text"));
        t->setPixmap(Icons::pixmap(QStringLiteral("text_field"), AppTheme::teal, 18));
        l->addWidget(t);
    }
    // As with the question's menu, the row's data is copied into the actions because the list
    // behind the references is replaced on reload.
    QMenu *menu = meniuElement(this, o.areImagine,
                               {.editeaza = [this, q, o] { _editOptiune(q, o); },
                                .sterge = [this, o] { _deleteOptiune(o); },
                                .imagine = [this, o] { _uploadImagineOptiune(o); },
                                .stergeImagine = [this, o] { _deleteImagineOptiune(o); }});
    l->addWidget(Teacher::moreButton(QStringLiteral("optiuneMenu"), 20, menu), 0, Qt::AlignTop);
    outer->addLayout(l);
    if (o.areImagine) {
        const auto api = Teste::chestionare(m_ctx);
        // The left margin of 36 is wider than the 28 pixel marker, so the picture starts under the
        // label and not under the marker.
        auto *imgRow = Layouts::hbox(nullptr, {36, 0, 0, 0});
        imgRow->addWidget(imagine(api ? api->imagineOptiuneUrl(o.id) : QString(), o.optiuneImagineMime), 1);
        outer->addLayout(imgRow);
    }
    return row;
}

// The common way out for edits of questions, options and images: sends the request, shows the
// answer and reloads on success. The parameters are taken by value because the coroutine goes on
// after its caller has returned. `from` is the dialog that sent the change, held by QPointer since
// it may be closed meanwhile; changes sent without a form leave it null.
QCoro::Task<void> ChestionarDetaliuScreen::change(Change request, QString success, QPointer<QDialog> from)
{
    // Gets no load counter, unlike loadTask(), so a change does not count as a newer load.
    auto guarded = LatestRequest::guard(this, nullptr, Teste::chestionare(m_ctx), std::move(request));
    const auto r = co_await std::move(guarded);
    // Red, like every failure of these screens; in the dialog it came from.
    if (!r || !DialogSave::answer(from, m_bar, *r, QStringLiteral("Eroare: ")))
        co_return;
    // The question and option forms pass an empty text, so their success is seen in the reloaded
    // cards alone; image changes bring a message of their own.
    if (!success.isEmpty())
        m_bar->showSuccess(success, 3000);
    // Reached only after success. After a failure the cards still match the server, so nothing is
    // fetched.
    _load();
}

// Looks at the title and description only; questions and options are sent from their own dialogs.
// The texts are compared untrimmed, so one added space already counts as a change.
bool ChestionarDetaliuScreen::hasUnsavedChanges() const
{
    return m_titlu->text() != m_titluStored || m_descriere->toPlainText() != m_descriereStored;
}

// Saves the title and description without a reload, so the cards and the scroll position stay as
// they are. The texts go out trimmed: " Test 1 " is sent as "Test 1", while the field keeps its
// spaces.
QCoro::Task<void> ChestionarDetaliuScreen::saveTask()
{
    const qint64 id = m_id;
    const QString titlu = m_titlu->text().trimmed();
    const QString descriere = m_descriere->toPlainText().trimmed();
    auto guarded = LatestRequest::guard(this, nullptr, Teste::chestionare(m_ctx), [=](const ChestionareApiService &s) {
        return s.updateChestionar(id, titlu, descriere);
    });
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return;
    // The stored texts are left alone on failure, so the edit still counts as unsaved and can be
    // sent again.
    if (!r->ok()) {
        m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    // What was saved is now the stored text: a later load may refresh it.
    m_titluStored = m_titlu->text();
    m_descriereStored = m_descriere->toPlainText();
    m_bar->showSuccess(QStringLiteral("Salvat cu succes!"), 3000);
}

// One form for both cases: with an empty q it adds a question, with a value it edits that one. The
// type, texts, object names and the request sent all follow from this.
QDialog *ChestionarDetaliuScreen::intrebareDialog(const std::optional<IntrebareDB> &q)
{
    const bool test = _esteTest();
    auto *enunt = multiLine(QStringLiteral("enuntField"), q ? q->enunt : QString(), 4);
    auto *tip = new QComboBox;
    tip->setObjectName(QStringLiteral("tipCombo"));
    for (const TesteEditor::TipIntrebare &t : TesteEditor::tipuri())
        tip->addItem(t.label, t.value);
    const QString current = q ? q->tipIntrebare : QStringLiteral("radio");
    // A stored type that tipuri() does not list is added as an entry of its own. Otherwise
    // findData() would give -1, nothing would be selected, and saving would send an empty type in
    // place of the stored one.
    if (tip->findData(current) < 0)
        tip->addItem(current, current);
    tip->setCurrentIndex(tip->findData(current));
    // Stays null for a satisfaction questionnaire; both lambdas below test the pointer instead of
    // asking for the type again.
    QLineEdit *punctaj = nullptr;
    if (test) {
        punctaj = new QLineEdit(q ? TesteEditor::numarText(q->punctajIntrebare) : QStringLiteral("1"));
        punctaj->setObjectName(QStringLiteral("punctajField"));
        punctaj->setPlaceholderText(QStringLiteral("ex: 1, 2.5"));
        punctaj->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    QPointer<ChestionarDetaliuScreen> self(this);
    // A copy for the OK handler: _editIntrebare() passes a temporary optional that is gone as soon
    // as the dialog is open.
    const std::optional<IntrebareDB> stored = q;
    const qint64 chestionarId = m_id;
    return formDialog(
        this, q ? QStringLiteral("editIntrebareDialog") : QStringLiteral("addIntrebareDialog"),
        q ? QStringLiteral("Editează întrebare") : QStringLiteral("Adaugă întrebare"),
        q ? QStringLiteral("Salvează") : QStringLiteral("Adaugă"),
        [&](QVBoxLayout *l) {
            l->addWidget(fieldLabel(q ? QStringLiteral("Enunț") : QStringLiteral("Enunț întrebare")));
            l->addWidget(enunt);
            l->addWidget(fieldLabel(QStringLiteral("Tip întrebare")));
            l->addWidget(tip);
            if (punctaj) {
                l->addWidget(fieldLabel(QStringLiteral("Punctaj")));
                l->addWidget(punctaj);
            }
        },
        [self, enunt, tip, punctaj, stored, chestionarId](QDialog *d) {
            // A statement of nothing but spaces is refused: false keeps the dialog open with what
            // was typed.
            const QString text = enunt->toPlainText().trimmed();
            if (text.isEmpty() || !self)
                return false;
            const QString tipValue = tip->currentData().toString();
            // Without the field (satisfaction) a new question has 1 point and
            // an edited one keeps its own; unreadable text does the same.
            const double fallback = stored ? stored->punctajIntrebare : 1.0;
            // With 2.5 points stored, typing "3" sends 3, while "abc" cannot be read and sends 2.5
            // again. For a new question the same "abc" gives 1.
            const double pct = punctaj ? TesteEditor::citesteNumar(punctaj->text()).value_or(fallback) : fallback;
            // An edit is addressed by the question's own id, a new question by the questionnaire
            // it joins.
            if (stored) {
                const qint64 id = stored->id;
                self->change([=](const ChestionareApiService &s) { return s.updateIntrebare(id, text, tipValue, pct); },
                             QString(), d);
            } else {
                // The wrapper awaits the call and drops its result, so the request has the
                // Task<void> form that change() takes. A coroutine lambda reads its captures from
                // the lambda object, which therefore has to live until the request ends.
                self->change([=](const ChestionareApiService &s)
                                 -> QCoro::Task<void> { co_await s.addIntrebare(chestionarId, text, tipValue, pct); },
                             QString(), d);
            }
            return true;
        });
}

QDialog *ChestionarDetaliuScreen::_addIntrebare() { return intrebareDialog(std::nullopt); }
QDialog *ChestionarDetaliuScreen::_editIntrebare(const IntrebareDB &q) { return intrebareDialog(q); }

// The dialog asks for the options to be deleted first, but they are not counted here: the request
// is sent as it is and the server's answer decides. Only the id is kept, since q may be replaced
// by a reload while the question is open.
void ChestionarDetaliuScreen::_deleteIntrebare(const IntrebareDB &q)
{
    QPointer<ChestionarDetaliuScreen> self(this);
    const qint64 id = q.id;
    Dialogs::ask(this, QStringLiteral("deleteIntrebareDialog"), QStringLiteral("Șterge întrebarea?"),
                 QStringLiteral("Sigur doriți să ștergeți întrebarea #") + QString::number(q.ordinea)
                     + QStringLiteral("?\n\nAtenție: trebuie șterse mai întâi toate opțiunile!"),
                 QStringLiteral("Șterge"), true, [self, id] {
                     if (self)
                         self->change([id](const ChestionareApiService &s) { return s.deleteIntrebare(id); }, QString());
                 });
}

// Adds an option when o is empty, else edits it. The questionnaire decides between the "correct"
// box (test) and the satisfaction score; the question's type adds the "needs text" box for
// radio_text and the expected value for text or numeric. A numeric question in a test thus shows
// the label, the "correct" box and a value.
QDialog *ChestionarDetaliuScreen::optiuneDialog(const IntrebareDB &q, const std::optional<OptiuneDB> &o)
{
    const bool test = _esteTest();
    const QString tip = q.tipIntrebare;
    auto *eticheta = multiLine(QStringLiteral("etichetaField"), o ? o->eticheta : QString(), 2);
    // Each of these four stays null when its field is not offered; the layout and the OK handler
    // rely on that.
    QCheckBox *corecta = nullptr;
    QLineEdit *punctaj = nullptr;
    QCheckBox *necesita = nullptr;
    QLineEdit *valoare = nullptr;
    if (test) {
        corecta = new QCheckBox(QStringLiteral("Este corectă"));
        corecta->setObjectName(QStringLiteral("corectaCheck"));
        corecta->setChecked(o && o->esteCorecta);
    } else {
        // The score is optional: an option without one opens with an empty field, not with 0.
        punctaj = new QLineEdit(o && o->punctajSatisfactie ? TesteEditor::numarText(*o->punctajSatisfactie) : QString());
        punctaj->setObjectName(QStringLiteral("punctajField"));
        punctaj->setPlaceholderText(QStringLiteral("ex: 1, 2, 3, 4, 5"));
        punctaj->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    if (tip == QLatin1String("radio_text")) {
        necesita = new QCheckBox(QStringLiteral("Necesită text"));
        necesita->setObjectName(QStringLiteral("necesitaCheck"));
        necesita->setChecked(o && o->necesitaText);
    }
    const bool numeric = tip == QLatin1String("numeric");
    if (tip == QLatin1String("text") || numeric) {
        valoare = new QLineEdit(o ? o->valoare.value_or(QString()) : QString());
        valoare->setObjectName(QStringLiteral("valoareField"));
        if (!o)
            valoare->setPlaceholderText(numeric ? QStringLiteral("ex: 5.00") : QStringLiteral("ex: oxigen"));
    }
    QPointer<ChestionarDetaliuScreen> self(this);
    // Copied for the same reason as in intrebareDialog(): the argument does not live as long as
    // the dialog.
    const std::optional<OptiuneDB> stored = o;
    const qint64 intrebareId = q.id;
    const QString title = o ? QStringLiteral("Editează opțiune")
                            : QStringLiteral("Adaugă opțiune — ") + TesteEditor::tipOf(tip).label;
    return formDialog(
        this, o ? QStringLiteral("editOptiuneDialog") : QStringLiteral("addOptiuneDialog"), title,
        o ? QStringLiteral("Salvează") : QStringLiteral("Adaugă"),
        [&](QVBoxLayout *l) {
            l->addWidget(fieldLabel(QStringLiteral("Text opțiune (etichetă)")));
            l->addWidget(eticheta);
            if (corecta) {
                l->addWidget(corecta);
                if (!o)
                    l->addWidget(plainLabel(QStringLiteral("Răspunsul corect pentru test"),
                                            AppTheme::css(QStringLiteral("color: {textSecondary};"))));
            }
            if (punctaj) {
                l->addWidget(fieldLabel(QStringLiteral("Punctaj satisfacție")));
                l->addWidget(punctaj);
            }
            if (necesita) {
                l->addWidget(necesita);
                l->addWidget(plainLabel(o ? QStringLiteral("Elevul completează text suplimentar")
                                          : QStringLiteral("Elevul completează text suplimentar (ex: \"Altele — specificați\")"),
                                        AppTheme::css(QStringLiteral("color: {textSecondary};"))));
            }
            if (valoare) {
                l->addWidget(fieldLabel(numeric ? QStringLiteral("Valoare corectă (număr)") : QStringLiteral("Valoare corectă (text)")));
                l->addWidget(valoare);
            }
        },
        [self, eticheta, corecta, punctaj, necesita, valoare, stored, intrebareId, tip](QDialog *d) {
            if (!self)
                return false;
            // A flag without its checkbox keeps what is stored (off for a new option).
            const bool c = corecta ? corecta->isChecked() : (stored && stored->esteCorecta);
            const bool n = necesita ? necesita->isChecked() : (stored && stored->necesitaText);
            const QString p = punctaj ? punctaj->text() : QString();
            const QString v = valoare ? valoare->text() : QString();
            // The checking and reading of the fields is left to TesteEditor; a new option also
            // needs the question's type for it. An empty result means the input was not accepted,
            // and the dialog stays open.
            const std::optional<TesteEditor::Optiune> opt =
                stored ? TesteEditor::optiuneEditata(eticheta->toPlainText(), c, n, p, v)
                       : TesteEditor::optiuneNoua(tip, eticheta->toPlainText(), c, n, p, v);
            if (!opt)
                return false;
            const TesteEditor::Optiune o = *opt;
            // The stored option supplies the id for an update; a new one is attached to the
            // question through intrebareId.
            if (stored) {
                const qint64 id = stored->id;
                self->change(
                    [=](const ChestionareApiService &s) {
                        return s.updateOptiune(id, o.eticheta, o.esteCorecta, o.necesitaText, o.punctajSatisfactie, o.valoare);
                    },
                    QString(), d);
            } else {
                self->change(
                    [=](const ChestionareApiService &s) -> QCoro::Task<void> {
                        co_await s.addOptiune(intrebareId, o.eticheta, o.esteCorecta, o.necesitaText,
                                              o.punctajSatisfactie, o.valoare);
                    },
                    QString(), d);
            }
            return true;
        });
}

QDialog *ChestionarDetaliuScreen::_addOptiune(const IntrebareDB &q) { return optiuneDialog(q, std::nullopt); }
QDialog *ChestionarDetaliuScreen::_editOptiune(const IntrebareDB &q, const OptiuneDB &o) { return optiuneDialog(q, o); }

// Keeps just the id and a guarded pointer: the answer comes later, when neither the row nor the
// screen is certain to exist.
void ChestionarDetaliuScreen::_deleteOptiune(const OptiuneDB &o)
{
    QPointer<ChestionarDetaliuScreen> self(this);
    const qint64 id = o.id;
    Dialogs::ask(this, QStringLiteral("deleteOptiuneDialog"), QStringLiteral("Șterge opțiunea?"),
                 QStringLiteral("Sigur doriți să ștergeți opțiunea \"") + o.eticheta + QStringLiteral("\"?"),
                 QStringLiteral("Șterge"), true, [self, id] {
                     if (self)
                         self->change([id](const ChestionareApiService &s) { return s.deleteOptiune(id); }, QString());
                 });
}

void ChestionarDetaliuScreen::_uploadImagineIntrebare(const IntrebareDB &q) { upload(true, q.id, q.areImagine); }
void ChestionarDetaliuScreen::_uploadImagineOptiune(const OptiuneDB &o) { upload(false, o.id, o.areImagine); }

// Checks the picture step by step and sends it only when each step has passed: consent to replace,
// a chosen file, readable contents, size, type. `intrebare` picks between the question's and the
// option's request and wording.
void ChestionarDetaliuScreen::upload(bool intrebare, qint64 id, bool areImagine)
{
    // The question about replacing comes before the file dialog and only when there is a picture
    // to lose; a refusal ends the upload silently.
    if (areImagine
        && !Dialogs::confirm(this, QStringLiteral("Înlocuiește imaginea?"),
                             intrebare ? QStringLiteral("Această întrebare are deja o imagine atașată. Imaginea veche va fi înlocuită cu cea nouă.")
                                       : QStringLiteral("Această opțiune are deja o imagine. Imaginea veche va fi înlocuită."),
                             QStringLiteral("Înlocuiește"), QStringLiteral("Anulează")))
        return;
    const std::optional<PickedFile> f = Dialogs::pickFile(this, QStringLiteral("Alege imaginea"),
                                                          QStringLiteral("Imagini (*.png *.jpg *.jpeg *.gif *.svg *.webp)"));
    // No file at all means the user cancelled, which needs no message. A file without bytes was
    // chosen but could not be read, and that is reported below.
    if (!f)
        return;
    if (!f->bytes) {
        m_bar->showError(QStringLiteral("Eroare: fișierul nu poate fi citit."));
        return;
    }
    const QByteArray bytes = *f->bytes;
    // The limit applies to the file's own bytes, before encoding. Base64 turns 3 bytes into 4
    // characters, so a file of 150,000 bytes travels as 200,000 characters.
    if (bytes.size() > TesteEditor::maxImagine) {
        m_bar->showError(intrebare ? QStringLiteral("Imaginea depășește 200 KB (max ~200 KB)") : QStringLiteral("Max ~200 KB"));
        return;
    }
    // The type comes from what the file holds, not from its name.
    const std::optional<QString> mime = TesteEditor::mimeImagine(bytes);
    if (!mime) {
        m_bar->showError(QStringLiteral("Fișierul nu este o imagine PNG, JPEG, GIF sau SVG."));
        return;
    }
    // Base64 is plain ASCII, so the conversion from Latin-1 loses nothing.
    const QString b64 = QString::fromLatin1(bytes.toBase64());
    const QString name = f->name;
    const QString m = *mime;
    // There is no form dialog behind an upload, so both success and failure appear in the screen's
    // message bar.
    if (intrebare)
        change([=](const ChestionareApiService &s) { return s.uploadImagineIntrebare(id, b64, m, name); },
               QStringLiteral("Imagine încărcată cu succes"));
    else
        change([=](const ChestionareApiService &s) { return s.uploadImagineOptiune(id, b64, m, name); },
               QStringLiteral("Imagine opțiune încărcată"));
}

// The card is not touched here: after the deletion change() reloads, and the picture goes once the
// server reports the question without one.
void ChestionarDetaliuScreen::_deleteImagineIntrebare(const IntrebareDB &q)
{
    QPointer<ChestionarDetaliuScreen> self(this);
    const qint64 id = q.id;
    Dialogs::ask(this, QStringLiteral("deleteImagineDialog"), QStringLiteral("Șterge imaginea?"),
                 QStringLiteral("Imaginea atașată întrebării va fi ștearsă definitiv."), QStringLiteral("Șterge"), true,
                 [self, id] {
                     if (self)
                         self->change([id](const ChestionareApiService &s) { return s.deleteImagineIntrebare(id); },
                                      QStringLiteral("Imagine ștearsă"));
                 });
}

// Same course as for a question's picture, with the option's id and the option's request.
void ChestionarDetaliuScreen::_deleteImagineOptiune(const OptiuneDB &o)
{
    QPointer<ChestionarDetaliuScreen> self(this);
    const qint64 id = o.id;
    Dialogs::ask(this, QStringLiteral("deleteImagineDialog"), QStringLiteral("Șterge imaginea opțiunii?"),
                 QStringLiteral("Imaginea atașată opțiunii va fi ștearsă definitiv."), QStringLiteral("Șterge"), true, [self, id] {
                     if (self)
                         self->change([id](const ChestionareApiService &s) { return s.deleteImagineOptiune(id); },
                                      QStringLiteral("Imagine opțiune ștearsă"));
                 });
}

// Makes the PDF preview and opens it in the pdf module. The title is the one now in the field,
// saved or not, while the questions are those of the last load.
QCoro::Task<void> ChestionarDetaliuScreen::previewTask()
{
    // rebuild() hides the button for an empty list; this also covers a start that does not come
    // from the button.
    if (m_intrebari.isEmpty()) {
        m_bar->showWarning(QStringLiteral("Nu sunt întrebări în chestionar"), 3000);
        co_return;
    }
    m_bar->show(MessageBar::Level::Info, QStringLiteral("Se generează PDF-ul..."), 1000);
    const auto api = Teste::chestionare(m_ctx);
    if (!api) {
        m_bar->showError(QStringLiteral("Eroare generare PDF: ") + LatestRequest::noSessionText);
        co_return;
    }
    PdfMartorService::Input in;
    in.headers = api->authHeaders();
    in.titlu = m_titlu->text().trimmed();
    // Only the heading gets a replacement for an empty title; in.titlu itself stays empty.
    in.titluAntet = in.titlu.isEmpty() ? QStringLiteral("Previzualizare") : in.titlu;
    in.disciplina = m_detaliu ? firstText(*m_detaliu, "disciplina_denumire", "disciplina") : QString();
    in.profesor = api->numeProfesor();
    in.imagineIntrebare = [api](qint64 id) { return api->imagineIntrebareUrl(id); };
    in.imagineOptiune = [api](qint64 id) { return api->imagineOptiuneUrl(id); };
    // The input has its own list, so a reload during the generation does not change the document
    // halfway.
    in.intrebari = m_intrebari;
    QPointer<ChestionarDetaliuScreen> self(this);
    // Failures are only noted inside the catch blocks and shown further down, because the message
    // bar may be used only after the check that the screen still exists.
    QString failure;
    QByteArray bytes;
    try {
        auto task = PdfMartorService::genereazaPdfMartor(in, m_ctx.api().network(), m_ctx.api().server());
        const QString b64 = co_await std::move(task);
        // The service gives the document as base64 text; the viewer is handed the decoded bytes.
        bytes = QByteArray::fromBase64(b64.toLatin1());
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = LatestRequest::failureText(std::current_exception());
    }
    // The screen may have been closed while the document was being made; then neither an error nor
    // the preview is shown.
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        m_bar->showError(QStringLiteral("Eroare generare PDF: ") + failure);
        co_return;
    }
    // The entries are found by name on the other side, so the keys "bytes" and "title" must match
    // what the pdf module reads.
    QVariantMap extra;
    extra.insert(QStringLiteral("bytes"), bytes);
    extra.insert(QStringLiteral("title"), QStringLiteral("Previzualizare PDF martor"));
    TeacherNav::openModule(QStringLiteral("pdf"), extra);
}
