#pragma once

#include "catalogos/costeo.h"
#include "server_api/catalogos/catalogos_numeros.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/base_edicion.h"

#include <vector>

class QListWidget;
class QPushButton;
class QTabWidget;

namespace cardo {

class DmCatalogos;
class VelaDBKeyLookup;
class VelaKeyLookup;
class VelaLookupDataSet;

// The edit dialog of a costing group or criterion: its code (a group's in upper case, a
// criterion's a number), name and active flag over the catalogue's lookup data set.
class EditCosteoCatalogo : public BaseEdicion
{
    Q_OBJECT
public:
    QWidget *control(const QString &campo) const;

protected:
    EditCosteoCatalogo(DmCatalogos &dm, Cds cds, const QString &caption, QWidget *parent);
    void conectaDatos() override;

    DmCatalogos &m_dm;
    Cds m_cds;
    std::vector<QWidget *> m_controles;
};

class EditCosteoGrupos final : public EditCosteoCatalogo
{
    Q_OBJECT
public:
    explicit EditCosteoGrupos(DmCatalogos &dm, QWidget *parent = nullptr);

protected:
    void doLookup() override;
};

class EditCosteoCriterios final : public EditCosteoCatalogo
{
    Q_OBJECT
public:
    explicit EditCosteoCriterios(DmCatalogos &dm, QWidget *parent = nullptr);

protected:
    void doLookup() override;
};

// The edit dialog of one concept row of a costing group and criterion: the concept, chosen among
// those offered for the pair, beside the group and criterion shown read-only. Rows are added
// through the chooser, never here.
class EditCosteoCriteriosPorConcepto final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditCosteoCriteriosPorConcepto(DmCatalogos &dm, QWidget *parent = nullptr);
    QWidget *control(const QString &campo) const;

protected:
    void conectaDatos() override;

private:
    void muestraGrupoCriterio();

    DmCatalogos &m_dm;
    VelaDBKeyLookup *m_concepto;
    std::vector<QWidget *> m_controles;
};

// The concept chooser of a costing group and criterion: the pair is picked, "Conceptos Disp."
// fills the three check lists with the concepts offered (checked those the pair holds), and OK
// applies the lists in one write. Cancel sends nothing. Every showing starts empty.
class AddCosteoCriteriosPorConcepto final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit AddCosteoCriteriosPorConcepto(DmCatalogos &dm, QWidget *parent = nullptr);
    ~AddCosteoCriteriosPorConcepto() override;

    QListWidget *lista(ListaCosteo lista) const { return m_listas[std::size_t(lista) - 1]; }
    VelaKeyLookup *grupos() const { return m_grupos; }
    VelaKeyLookup *criterios() const { return m_criterios; }
    QPushButton *conceptosDisponibles() const { return m_disponibles; }
    QTabWidget *paginas() const { return m_paginas; }
    DmCatalogos &dm() const { return m_dm; }
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void vacia();
    void llenaListas();
    void marcaTodos(QListWidget *lista, bool marcado);

    DmCatalogos &m_dm;
    VelaKeyLookup *m_grupos;
    VelaKeyLookup *m_criterios;
    QPushButton *m_disponibles;
    QTabWidget *m_paginas;
    std::vector<QListWidget *> m_listas;
    std::vector<QPushButton *> m_botones;
    bool m_cambio = false;
    bool m_llenando = false;
};

// Opens the costing dialogs for their data sets ("cdsCosteoGrupos", ...); nullptr for another.
QDialog *creaEdicionCosteo(DmCatalogos &dm, const QString &dataSet);
// Makes the module show this layer's chooser; it is made on first use and kept.
void instalaEdicionCosteo(DmCatalogos &dm);

} // namespace cardo
