#pragma once
// The sheet editor: one stored matriculation sheet or certificate of
// studies of one level, loaded through the document holder, copied into the
// editor's own state and edited there (master data, register date, the
// rows of table a, the subject grid of table b, a subject template); saved
// in three writes and reloaded; printed as a PDF from the edited state, so
// unsaved edits show. Opened by "/foi-matricole/:id?nivel=..&pdf=1&xiii=0".
#include "modules/foi_matricole/fm_editor_state.h"
#include "modules/foi_matricole/foi_matricole_providers.h"
#include "ui/unsaved_changes.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class AppContext;
class DateField;
class FmDiscGrid;
class MessageBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

class FoaieMatricolaEditorScreen : public QWidget, public UnsavedChanges {
    Q_OBJECT
public:
    FoaieMatricolaEditorScreen(AppContext &ctx, qint64 id, NivelFM nivel, bool autoPdf, bool cuXIII, QWidget *parent = nullptr);
    ~FoaieMatricolaEditorScreen() override;

    bool hasUnsavedChanges() const override { return m_umplut && m_st.areModificari(); }

    qint64 id() const { return m_id; }
    NivelFM nivel() const { return m_nivel; }
    bool autoPdf() const { return m_autoPdf; }
    bool cuXIII() const { return m_cuXIII; }

    FmEditorState &stare() { return m_st; }
    FmDiscGrid *grid() const { return m_grid; }
    bool salvare() const { return m_salvare; }
    bool umplut() const { return m_umplut; }
    // How many PDFs were started (the automatic one included).
    int pdfPornite() const { return m_pdfPornite; }

    QCoro::Task<void> _salveaza();
    QCoro::Task<void> _generarePdf(bool cuXIII = true);
    QCoro::Task<void> _aplicaTemplate();

    // The dialogs of the template chain (not shown).
    static QDialog *dialogFaraTemplate(QWidget *parent, NivelFM nivel);
    static QDialog *dialogAlegeTemplate(QWidget *parent, const QList<TemplateDisciplineSummary> &lista);
    static QDialog *dialogInlocuire(QWidget *parent);

private:
    void onDocument();
    void hidrateaza();
    void construiesteContinut();
    QWidget *sectiune(const QString &titlu, const QColor &culoare, QWidget *continut);
    QWidget *header();
    QWidget *sectiuneMaster();
    QWidget *campText(const QString &eticheta, FmEditorState::Camp camp, int minLinii = 1);
    void construiestePag1();
    void actualizeazaFooter();
    void snack(const QString &text, int level);
    QCoro::Task<std::optional<DocumentComplet>> reincarca();

    AppContext &m_ctx;
    const qint64 m_id;
    const NivelFM m_nivel;
    const bool m_autoPdf;
    const bool m_cuXIII;
    FmEditorState m_st;
    std::shared_ptr<LoadingValue<DocumentComplet>> m_doc;
    bool m_necesitaHidratare = true;
    bool m_umplut = false;
    bool m_salvare = false;
    bool m_pdfAutoLansat = false;
    int m_pdfPornite = 0;

    MessageBar *m_bar;
    QStackedWidget *m_pagini;
    QLabel *m_eroare;
    QScrollArea *m_scroll;
    QWidget *m_continut = nullptr;
    QWidget *m_pag1 = nullptr;
    QVBoxLayout *m_pag1Layout = nullptr;
    FmDiscGrid *m_grid = nullptr;
    QList<QPushButton *> m_butoane;
    QPushButton *m_salveaza = nullptr;
};
