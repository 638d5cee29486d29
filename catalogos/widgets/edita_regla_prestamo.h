#pragma once

#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/base_edicion.h"

#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace cardo {

class CheckTabla;
class ClientDataSet;
class DmCatalogos;
class MemoTabla;
class VelaClientDataSet;
class VelaDBKeyLookup;
class VelaLookupDataSet;

// A check list over a code table: every row of the initial data set is an item "code=name",
// checked when the chosen data set holds a row with that code (in a field named like the code
// table's key). OK appends the newly checked codes there, deletes the unchecked ones and sends it.
class DialogoLista : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit DialogoLista(QWidget *parent = nullptr);
    QListWidget *lista() const { return m_lista; }
    void setDataSets(VelaLookupDataSet *inicial, VelaClientDataSet *marcados);
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QListWidget *m_lista;
    VelaLookupDataSet *m_inicial = nullptr;
    VelaClientDataSet *m_marcados = nullptr;
};

// The loan types of a rule, chosen among the lookup table's loan types.
class EditPrestaXRegla final : public DialogoLista
{
    Q_OBJECT
public:
    explicit EditPrestaXRegla(DmCatalogos &dm, QWidget *parent = nullptr);
};

// The edit dialog of a loan rule: its message and active flag, the loan conditions (limit, amount
// ceiling, loan status, date validation and which loan types it applies to) and the employee
// requirements (condition, filter, status, seniority in days). The loan types and the date
// validation are set on a saved rule.
class EditReglaPrestamo final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditReglaPrestamo(DmCatalogos &dm, QWidget *parent = nullptr);
    ~EditReglaPrestamo() override;
    QWidget *control(const QString &campo) const;
    QTabWidget *paginas() const { return m_paginas; }
    QRadioButton *todosPrestamos() const { return m_todos; }
    QRadioButton *algunosPrestamos() const { return m_algunos; }
    QPlainTextEdit *listaPrestamos() const { return m_listaPrestamos; }
    QPushButton *tiposPrestamo() const { return m_btnTipos; }
    QGroupBox *prestamosAValidar() const { return m_gpPrestamos; }
    QButtonGroup *statusPrestamos() const { return m_rgStatusPrestamos; }
    QButtonGroup *statusEmpleado() const { return m_rgStatusEmpleado; }
    // The button "Tipos de Prestamo": the check list until its choice is valid or it is cancelled.
    void agregaTiposPrestamo();

protected:
    void conectaDatos() override;
    void habilitaControles() override;
    void showEvent(QShowEvent *event) override;
    void doLookup() override;
    void escribirCambios() override;

private:
    void editaRegla();
    void leeStatusRegla();
    void llenaListaPrestamos();
    void muestraLista(bool todos);
    void datosCambiaron(const class Field *campo);
    void formula(MemoTabla *memo, const char *campo, int evaluador);

    DmCatalogos &m_dm;
    std::vector<QWidget *> m_controles;
    QTabWidget *m_paginas;
    CheckTabla *m_valFec;
    QRadioButton *m_todos;
    QRadioButton *m_algunos;
    QPlainTextEdit *m_listaPrestamos;
    QPushButton *m_btnTipos;
    QGroupBox *m_gpPrestamos;
    QButtonGroup *m_rgStatusPrestamos;
    QButtonGroup *m_rgStatusEmpleado;
    VelaDBKeyLookup *m_condicion;
    MemoTabla *m_tope;
    MemoTabla *m_filtro;
    bool m_conectando = false;
    QPointer<EditPrestaXRegla> m_dialogoTipos;
};

// The loan rule's dialog for its data set ("cdsReglaPrestamo"); nullptr for another.
QDialog *creaEdicionReglaPrestamo(DmCatalogos &dm, const QString &dataSet);

} // namespace cardo
