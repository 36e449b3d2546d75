// The subject grid: line widgets by uid, the arrow keys in one event
// filter, dragging by the handle.
#include "modules/foi_matricole/screens/fm_editor_grid.h"

#include "core/text/format_ro.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/growing_text_edit.h"
#include "ui/layouts.h"
#include "ui/widgets/labels.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// Shows the editor state's subject lines as rows of cells and turns typing, arrow keys, buttons
// and drags into calls on that state. Handlers find a row by its uid and look its index up at the
// moment they run, because positions shift with an insert, a delete or a move. Structural changes
// go to the state first, and sincronizeaza or _onReorderDisc then brings the widgets in line with
// it; typing is written straight to the state with no rebuild. A surviving row keeps its widgets
// and their text, so texts replaced inside the state show only after reconstruieste.
constexpr int kManer = 34;
constexpr int kNr = 40;
// The fixed part of a row is two kManer columns, kNr, kNume and kDif: 68 + 40 + 280 + 80 = 468,
// the literal added to the average columns in the grid's constructor. Four averages give 4 * 70 +
// 468 = 748. A change to one of these widths has to be carried into that literal, or the head and
// the rows no longer fit their frames.
constexpr int kNume = 280;
constexpr int kDif = 80;

// The handle starts a drag as soon as it is pressed and moved.
class Maner : public QLabel {
public:
    Maner(int uid, QWidget *parent = nullptr)
        : QLabel(parent)
        , m_uid(uid)
    {
        // Built on first use and shared by the handles, so a long grid does not render the icon
        // once per row.
        static const QPixmap pm = Icons::pixmap(QStringLiteral("fmDrag"), AppTheme::grey, 20);
        setPixmap(pm);
        setAlignment(Qt::AlignCenter);
        setFixedWidth(kManer);
        setCursor(Qt::OpenHandCursor);
        setToolTip(QStringLiteral("Trage pentru a muta rândul"));
    }

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton)
            m_apasat = true;
    }
    void mouseReleaseEvent(QMouseEvent *) override { m_apasat = false; }
    // Only the uid travels with the drag, so the drop looks the line up in the order the state has
    // by then. There is no minimum distance: the first move after a left press starts it.
    void mouseMoveEvent(QMouseEvent *) override
    {
        if (!m_apasat)
            return;
        // Cleared before exec, which returns only when the drag is over and keeps the mouse
        // release from this label. Left set, a later move with another button held would start a
        // new drag.
        m_apasat = false;
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        mime->setData(FmDiscGrid::mimeUid, QByteArray::number(m_uid));
        drag->setMimeData(mime);
        if (QWidget *line = parentWidget())
            drag->setPixmap(line->grab());
        drag->exec(Qt::MoveAction);
    }

private:
    int m_uid;
    bool m_apasat = false;
};

// The lines' column accepts the drops of the grid's own lines.
class ZonaLinii : public QWidget {
public:
    // The grid is the target of the drop calls, not the Qt parent; the layout that takes this
    // widget gives it one.
    explicit ZonaLinii(FmDiscGrid *grid)
        : m_grid(grid)
    {
        setAcceptDrops(true);
    }

protected:
    // The private format keeps out texts and files dragged from elsewhere.
    void dragEnterEvent(QDragEnterEvent *e) override
    {
        if (e->mimeData()->hasFormat(FmDiscGrid::mimeUid))
            e->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent *e) override
    {
        if (e->mimeData()->hasFormat(FmDiscGrid::mimeUid))
            e->acceptProposedAction();
    }
    void dropEvent(QDropEvent *e) override;

private:
    FmDiscGrid *m_grid;
};

QLabel *celulaAntet(const QString &text, int latime, bool centrat = false)
{
    auto *l = new Label(text);
    l->setTextFormat(Qt::PlainText);
    l->setFixedWidth(latime);
    l->setAlignment((centrat ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("color: white; font-size: 13pt; font-weight: bold; padding: 0 2px; background: transparent;"));
    return l;
}

} // namespace

// --- FmDiscLinie ---

FmDiscLinie::FmDiscLinie(int uid, int coloane, QWidget *parent)
    : QFrame(parent)
    , m_uid(uid)
{
    setObjectName(QStringLiteral("disc_%1").arg(uid));
    auto *l = Layouts::hbox(this, {0, 2, 0, 2}, 0);
    m_maner = new Maner(uid, this);
    m_maner->setObjectName(QStringLiteral("fmDiscManer"));
    l->addWidget(m_maner);
    sterge = new QPushButton;
    sterge->setObjectName(QStringLiteral("fmDiscSterge"));
    static const QIcon bin = Icons::icon(QStringLiteral("fmDeleteOutline"), AppTheme::error, 18);
    sterge->setIcon(bin);
    sterge->setToolTip(QStringLiteral("Șterge rând"));
    sterge->setFixedWidth(kManer);
    sterge->setFlat(true);
    sterge->setCursor(Qt::PointingHandCursor);
    l->addWidget(sterge);
    m_numar = new Label;
    m_numar->setObjectName(QStringLiteral("fmDiscNr"));
    m_numar->setFixedWidth(kNr);
    m_numar->setAlignment(Qt::AlignCenter);
    QFont f = m_numar->font();
    f.setPointSize(13);
    f.setWeight(QFont::DemiBold);
    m_numar->setFont(f);
    l->addWidget(m_numar);
    for (int c = 0; c < coloane; ++c) {
        auto *cell = new GrowingTextEdit;
        cell->setObjectName(QStringLiteral("fmDiscCelula_%1").arg(c));
        // eventFilter reads this property to learn the column of the cell that got the key.
        cell->setProperty("celula", c);
        // The first cell is the name and the last the differences: with 6 columns, cells 1 to 4
        // are averages. They stand under their captions only while discCols() is the number of
        // class columns plus two.
        const bool medie = c > 0 && c < coloane - 1;
        cell->setFixedWidth(c == 0 ? kNume : (medie ? FmDiscGrid::latimeColoana : kDif));
        cell->setFrameShape(QFrame::NoFrame);
        if (medie) {
            cell->setPlaceholderText(QStringLiteral("-"));
            // defaultTextOption returns a copy, so the changed option has to be set back on the
            // document.
            QTextOption opt = cell->document()->defaultTextOption();
            opt.setAlignment(Qt::AlignHCenter);
            cell->document()->setDefaultTextOption(opt);
        }
        celule.append(cell);
        l->addWidget(cell, 0, Qt::AlignTop);
    }
    l->addStretch();
}

void FmDiscLinie::setImpar(bool impar)
{
    // Renumbering calls this for each row; a row whose parity did not change is not repainted.
    if (impar == m_impar)
        return;
    m_impar = impar;
    update();
}

void FmDiscLinie::paintEvent(QPaintEvent *)
{
    // Painted rather than styled: moving a line restripes the lines below it cheaply.
    QPainter p(this);
    p.fillRect(rect(), m_impar ? AppTheme::surfaceMuted : AppTheme::white);
    p.setPen(AppTheme::divider);
    p.drawLine(rect().bottomLeft(), rect().bottomRight());
}

// Turns the dropped uid back into a display index by walking the rows. A uid that is no longer in
// the grid reaches the null row and changes nothing.
void ZonaLinii::dropEvent(QDropEvent *e)
{
    if (!e->mimeData()->hasFormat(FmDiscGrid::mimeUid))
        return;
    bool ok = false;
    const int uid = e->mimeData()->data(FmDiscGrid::mimeUid).toInt(&ok);
    if (!ok)
        return;
    e->acceptProposedAction();
    // The event's y and the rows' geometry are both relative to this column, so no mapping is
    // needed. The result is counted with the dragged row still in its old place.
    const int nou = m_grid->indexLaPozitie(int(e->position().y()));
    for (int i = 0;; ++i) {
        FmDiscLinie *l = m_grid->linie(i);
        if (!l)
            return;
        if (l->uid() == uid) {
            m_grid->_onReorderDisc(i, nou);
            return;
        }
    }
}

// --- FmDiscGrid ---

FmDiscGrid::FmDiscGrid(FmEditorState &stare, QWidget *parent)
    : QWidget(parent)
    , m_st(stare)
{
    setObjectName(QStringLiteral("fmDiscGrid"));
    auto *l = Layouts::vbox(this, {0, 0, 0, 0}, 8);

    m_gol = new Label(QStringLiteral("Nu există discipline auto-completate. Importul mediilor se face doar pentru elevii "
                                     "din catalogul online VELATRO Software. Apasă „Adaugă disciplină\" pentru a "
                                     "introduce manual."));
    m_gol->setObjectName(QStringLiteral("fmDiscGol"));
    static_cast<QLabel *>(m_gol)->setWordWrap(true);
    static_cast<QLabel *>(m_gol)->setTextFormat(Qt::PlainText);
    m_gol->setStyleSheet(AppTheme::css(QStringLiteral("QLabel { background: {amberTint}; border: 1px solid {amberLight}; "
                                                      "border-radius: 6px; padding: 10px 12px; color: {textBody}; }")));
    l->addWidget(m_gol);

    const QStringList clase = coloaneClase(m_st.nivel());
    const int n = int(clase.size());
    m_tabel = new QWidget;
    auto *tl = Layouts::vbox(m_tabel, {0, 0, 0, 0}, 4);
    auto *indiciu = new Label(QStringLiteral("⠿  Trage rândul de mâner pentru a-l muta sus/jos"));
    AppTheme::setRole(indiciu, "hintText");
    tl->addWidget(indiciu);
    auto *antet = new QFrame;
    antet->setObjectName(QStringLiteral("fmDiscAntet"));
    antet->setFixedWidth(n * latimeColoana + 468);
    antet->setMinimumHeight(40);
    antet->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#fmDiscAntet { background: {warningDark}; border-radius: 4px; }")));
    auto *al = Layouts::hbox(antet, {0, 0, 0, 0}, 0);
    al->addSpacing(2 * kManer);
    al->addWidget(celulaAntet(QStringLiteral("Nr."), kNr, true));
    al->addWidget(celulaAntet(QStringLiteral("Disciplina"), kNume));
    for (const QString &c : clase)
        al->addWidget(celulaAntet(c, latimeColoana, true));
    al->addWidget(celulaAntet(QStringLiteral("Diferențe"), kDif));
    al->addStretch();
    tl->addWidget(antet);
    m_linii = new ZonaLinii(this);
    m_linii->setObjectName(QStringLiteral("fmDiscLinii"));
    // One sheet for every cell: a sheet per cell would make a long grid slow to build.
    m_linii->setStyleSheet(AppTheme::css(QStringLiteral(
        "QPlainTextEdit { background: transparent; font-size: 13pt; border: none; border-radius: 4px; padding: 2px 4px; }"
        "QPlainTextEdit:focus { background: {primaryTint}; border: none; padding: 2px 4px; }")));
    m_linii->setFixedWidth(n * latimeColoana + 468);
    m_liniiLayout = Layouts::vbox(m_linii, {0, 0, 0, 0}, 0);
    tl->addWidget(m_linii);
    l->addWidget(m_tabel);

    auto *actiuni = new QHBoxLayout;
    auto *adauga = new QPushButton(Icons::icon(QStringLiteral("fmAdd"), AppTheme::primary, 18), QStringLiteral("Adaugă disciplină"));
    adauga->setObjectName(QStringLiteral("fmDiscAdauga"));
    AppTheme::setRole(adauga, "secondary");
    connect(adauga, &QPushButton::clicked, this, [this] { _adaugaDisciplina(); });
    auto *aplica = new QPushButton(Icons::icon(QStringLiteral("fmList"), AppTheme::purple, 18), QStringLiteral("Aplică template"));
    aplica->setObjectName(QStringLiteral("fmDiscAplicaTemplate"));
    AppTheme::setRole(aplica, "secondary");
    aplica->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { color: {purple}; }")));
    connect(aplica, &QPushButton::clicked, this, &FmDiscGrid::aplicaTemplateCerut);
    m_numar = new Label;
    m_numar->setObjectName(QStringLiteral("fmDiscNumar"));
    AppTheme::setRole(m_numar, "hintText");
    actiuni->addWidget(adauga);
    actiuni->addWidget(aplica);
    actiuni->addStretch();
    actiuni->addWidget(m_numar);
    l->addLayout(actiuni);
    // Comes last, since it uses the lines' layout, the empty notice, the table and the counter
    // created above. The state is held by reference and must outlive the grid.
    reconstruieste();
}

FmDiscLinie *FmDiscGrid::creeazaLinie(int uid, int index)
{
    auto *w = new FmDiscLinie(uid, m_st.discCols(), m_linii);
    for (int c = 0; c < w->celule.size(); ++c) {
        GrowingTextEdit *cell = w->celule[c];
        // Filled before textChanged is connected, so showing a text does not write it back to the
        // state.
        cell->setPlainText(m_st.textCelula(index, c));
        cell->installEventFilter(this);
        connect(cell, &QPlainTextEdit::textChanged, this, [this, uid, c, cell] {
            // The uid is captured instead of the index, which would point at another line after a
            // move or a delete. A uid gone from the state gives -1 and the edit is dropped.
            const int i = indexUid(uid);
            if (i >= 0)
                m_st.setCelula(i, c, cell->toPlainText());
        });
    }
    connect(w->sterge, &QPushButton::clicked, this, [this, uid] {
        const int i = indexUid(uid);
        if (i >= 0)
            _stergeRandDisciplina(i);
    });
    m_widgeturi.insert(uid, w);
    return w;
}

int FmDiscGrid::indexUid(int uid) const { return int(m_st.discUids().indexOf(uid)); }

// Needed when texts changed inside the state: sincronizeaza reuses the widget of a known uid
// without reloading its cells. Caret and focus are lost here.
void FmDiscGrid::reconstruieste()
{
    for (const QPointer<FmDiscLinie> &w : std::as_const(m_widgeturi))
        delete w.data();
    m_widgeturi.clear();
    sincronizeaza();
}

void FmDiscGrid::sincronizeaza()
{
    const QList<int> &uids = m_st.discUids();
    // The widgets of lines that went.
    for (auto it = m_widgeturi.begin(); it != m_widgeturi.end();) {
        if (!uids.contains(it.key())) {
            delete it.value().data();
            it = m_widgeturi.erase(it);
        } else {
            ++it;
        }
    }
    // Deletes only the layout items; the row widgets stay alive and are added again below in the
    // state's order.
    while (m_liniiLayout->count() > 0)
        delete m_liniiLayout->takeAt(0);
    for (int i = 0; i < uids.size(); ++i) {
        FmDiscLinie *w = m_widgeturi.value(uids[i]);
        if (!w)
            w = creeazaLinie(uids[i], i);
        m_liniiLayout->addWidget(w);
        // A widget created under a parent that is already on screen starts hidden.
        w->show();
    }
    actualizeazaNumere();
    const bool gol = m_st.randuriDisc().isEmpty();
    m_gol->setVisible(gol);
    m_tabel->setVisible(!gol);
    m_numar->setText(FormatRo::count(m_st.randuriDisc().size(), QStringLiteral("disciplină"), QStringLiteral("discipline")));
}

void FmDiscGrid::actualizeazaNumere()
{
    const QList<int> &uids = m_st.discUids();
    for (int i = 0; i < uids.size(); ++i) {
        FmDiscLinie *w = m_widgeturi.value(uids[i]);
        if (!w)
            continue;
        w->numar()->setText(QString::number(i + 1));
        // Index 0 shows "1" on the plain background, index 1 shows "2" with the stripe.
        w->setImpar(i % 2 == 1);
    }
}

FmDiscLinie *FmDiscGrid::linie(int index) const
{
    const QList<int> &uids = m_st.discUids();
    if (index < 0 || index >= uids.size())
        return nullptr;
    return m_widgeturi.value(uids[index]);
}

GrowingTextEdit *FmDiscGrid::celula(int l, int c) const
{
    FmDiscLinie *w = linie(l);
    if (!w || c < 0 || c >= w->celule.size())
        return nullptr;
    return w->celule[c];
}

// Accepts a column one step outside the row and wraps it: with 6 columns, (2, -1) becomes (1, 5)
// and (2, 6) becomes (3, 0). Past the first or last line there is no cell, and the focus stays
// where it is.
void FmDiscGrid::_focusCelula(int l, int c)
{
    const int cols = m_st.discCols();
    if (c < 0) {
        c = cols - 1;
        --l;
    } else if (c >= cols) {
        c = 0;
        ++l;
    }
    GrowingTextEdit *cell = celula(l, c);
    if (!cell)
        return;
    cell->setFocus(Qt::OtherFocusReason);
    QTextCursor cur = cell->textCursor();
    cur.movePosition(QTextCursor::End);
    cell->setTextCursor(cur);
}

int FmDiscGrid::indexLaPozitie(int y) const
{
    int index = 0;
    for (int i = 0;; ++i) {
        FmDiscLinie *w = linie(i);
        if (!w)
            break;
        // With rows 40 high the middles are at 19, 59 and 99: y = 70 gives 2, the gap before the
        // third row. A y exactly on a middle falls before that row.
        if (w->geometry().center().y() < y)
            index = i + 1;
    }
    return index;
}

void FmDiscGrid::_adaugaDisciplina()
{
    m_st.adaugaDisciplina();
    sincronizeaza();
}

void FmDiscGrid::_stergeRandDisciplina(int index)
{
    m_st.stergeRandDisciplina(index);
    sincronizeaza();
}

void FmDiscGrid::_onReorderDisc(int vechi, int nou)
{
    // Taken before the state changes, because linie() resolves a position through the state's
    // current order.
    FmDiscLinie *w = linie(vechi);
    m_st.onReorderDisc(vechi, nou);
    // The final index is read back from the state instead of being computed from nou.
    const int acum = w ? indexUid(w->uid()) : -1;
    // The quick path needs the layout to have matched the old order; otherwise everything is laid
    // out again.
    if (!w || acum < 0 || m_liniiLayout->indexOf(w) != vechi) {
        sincronizeaza();
        return;
    }
    // Only the moved line changes place; the others keep theirs.
    m_liniiLayout->removeWidget(w);
    // The row is already out of the layout, so its new state index is the slot to use: moving A in
    // A B C to the end leaves B C, and index 2 appends it.
    m_liniiLayout->insertWidget(acum, w);
    actualizeazaNumere();
}

// Installed on each cell, so it sees a key before the text edit does. Returning false leaves the
// key to the cell, returning true swallows it.
bool FmDiscGrid::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(o, e);
    auto *cell = qobject_cast<GrowingTextEdit *>(o);
    auto *ke = static_cast<QKeyEvent *>(e);
    // With Shift, Ctrl or Alt the arrows keep their editing meaning, such as selecting. The keypad
    // modifier is not in the mask, so arrows that carry it still navigate.
    if (!cell || ke->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return QWidget::eventFilter(o, e);
    FmNavigare::Tasta t;
    switch (ke->key()) {
    case Qt::Key_Up:
        t = FmNavigare::Tasta::Sus;
        break;
    case Qt::Key_Down:
        t = FmNavigare::Tasta::Jos;
        break;
    case Qt::Key_Left:
        t = FmNavigare::Tasta::Stanga;
        break;
    case Qt::Key_Right:
        t = FmNavigare::Tasta::Dreapta;
        break;
    default:
        return QWidget::eventFilter(o, e);
    }
    const QTextCursor cur = cell->textCursor();
    const QString text = cell->toPlainText();
    // The decision needs the text, the caret and the selection as they are before the key acts.
    if (FmNavigare::celulaPastreaza(t, text, cur.position(), cur.hasSelection()))
        return false;
    // The row's layout made the row the parent of its cells, which is how a cell leads back to its
    // uid.
    auto *w = qobject_cast<FmDiscLinie *>(cell->parentWidget());
    const int l = w ? indexUid(w->uid()) : -1;
    const int c = cell->property("celula").toInt();
    if (l >= 0) {
        if (const auto dest = FmNavigare::tinta(t, l, c, m_st.discCols(), int(m_st.randuriDisc().size())))
            _focusCelula(dest->first, dest->second);
    }
    // Consumed at the grid's edges too.
    return true;
}
