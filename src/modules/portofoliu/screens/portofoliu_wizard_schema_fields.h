#pragma once
// One small control per field kind of an intake schema. Each reads and
// writes the wizard's shared answers by the field's key, so two fields with
// the same key show one value; `sync` redraws a control from the answers.
#include "modules/portofoliu/portofoliu_schema.h"

#include <QWidget>

class PortofoliuWizardSchema;

class CampUi : public QWidget {
public:
    CampUi(PortofoliuWizardSchema *w, PortofoliuSchema::Camp c, QWidget *parent = nullptr);
    const PortofoliuSchema::Camp &camp() const { return m_c; }
    virtual void sync() = 0;
    // The control for the field's kind (unknown kinds are text fields).
    static CampUi *make(PortofoliuWizardSchema *w, const PortofoliuSchema::Camp &c);

protected:
    PortofoliuSchema::Raspunsuri &r() const;
    void changed();
    QString caption() const { return PortofoliuSchema::labelCu(m_c.label, m_c.obligatoriu); }
    QString hint() const;

    PortofoliuWizardSchema *m_w;
    PortofoliuSchema::Camp m_c;
};
