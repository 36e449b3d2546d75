#pragma once
// The subject grid of the sheet editor (table b): one line widget per
// subject line, keyed by the line's uid so that a moved line takes its
// cells (texts, caret, focus) with it; a drag handle per line, a delete
// button, the name, one cell per average column and the differences, all
// growing with their text; the arrow keys move between cells at a cell's
// edge. The lines live in the editor's state; the grid only shows them.
#include "modules/foi_matricole/fm_editor_state.h"

#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QWidget>

class GrowingTextEdit;
class QLabel;
class QPushButton;
class QVBoxLayout;

// One line's widgets.
class FmDiscLinie : public QFrame {
    Q_OBJECT
public:
    FmDiscLinie(int uid, int coloane, QWidget *parent = nullptr);
    int uid() const { return m_uid; }
    QLabel *numar() const { return m_numar; }
    QList<GrowingTextEdit *> celule;
    QPushButton *sterge = nullptr;
    // The stripe of odd display positions.
    void setImpar(bool impar);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int m_uid;
    bool m_impar = false;
    QLabel *m_numar;
    QWidget *m_maner;
};

class FmDiscGrid : public QWidget {
    Q_OBJECT
public:
    static inline const QString mimeUid = QStringLiteral("application/x-velatro-disc-uid");
    static constexpr int latimeColoana = 70;

    FmDiscGrid(FmEditorState &stare, QWidget *parent = nullptr);

    // Every line anew (after filling or a template).
    void reconstruieste();
    // Lines added, removed or moved: their widgets follow the state.
    void sincronizeaza();

    // The widgets of a line by its display position; null outside.
    FmDiscLinie *linie(int index) const;
    GrowingTextEdit *celula(int linie, int celula) const;
    // Moves the focus to a cell (the caret at the end of its text).
    void _focusCelula(int linie, int celula);
    // The drop position among the lines for a point of the grid: the
    // number of lines whose middle lies above it.
    int indexLaPozitie(int y) const;
    // The widget that takes the drops (the lines' column).
    QWidget *zonaLinii() const { return m_linii; }

    void _adaugaDisciplina();
    void _stergeRandDisciplina(int index);
    void _onReorderDisc(int vechi, int nou);

Q_SIGNALS:
    void aplicaTemplateCerut();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    FmDiscLinie *creeazaLinie(int uid, int index);
    int indexUid(int uid) const;
    void actualizeazaNumere();

    FmEditorState &m_st;
    QWidget *m_gol;
    QWidget *m_tabel;
    QWidget *m_linii;
    QVBoxLayout *m_liniiLayout;
    QLabel *m_numar;
    QHash<int, QPointer<FmDiscLinie>> m_widgeturi;
};
