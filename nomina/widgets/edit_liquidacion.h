#pragma once

#include "ui/core/vela_dlg_modal.h"

class QButtonGroup;
class QLabel;
class QRadioButton;
class QTabWidget;

namespace cardo {

class DataSource;
class DmNomina;
class VelaClientDataSet;
class VelaDBEdit;
class VelaDBNumero;
class VelaDBTextBox;
class VelaFecha;

// "Liquidación de Empleado": the settlement proposal of the active employee for the termination
// date, with the kind, the pending hours, the vacation and the year-end bonus days that the user
// may correct. Another date reads a new proposal (asking first when edits are pending). OK asks
// whether the bonus is paid when the employee already received one that year, then saves; a save
// the server refuses keeps the dialog open with what was typed. While a termination is being
// applied the settlement cannot be left but with OK.
class EditLiquidacion : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit EditLiquidacion(DmNomina &dm, QWidget *parent = nullptr);

    VelaFecha *fechaBaja() const { return m_fechaBaja; }
    QRadioButton *tipo(int indice) const { return indice == 0 ? m_liquidacion : m_indemnizacion; }
    QTabWidget *pestanias() const { return m_pestanias; }
    // Whether the dialog is locked to OK (a termination being applied).
    bool bloqueado() const { return m_bloqueado; }

    void accept() override;
    void reject() override;

protected:
    // The data set that the dialog edits.
    virtual VelaClientDataSet &dataSet();
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QLabel *valorActivo2() const { return m_valorActivo2; }

private:
    void conecta();
    void fechaCambio(DateTime fecha);
    void tipoCambio(int indice);
    void muestraAntiguedad();
    void bloquea(bool bloqueado);
    bool graba();

    DmNomina &m_dm;
    DataSource *m_fuente;
    QLabel *m_valorActivo1;
    QLabel *m_valorActivo2;
    QTabWidget *m_pestanias;
    VelaFecha *m_fechaBaja;
    QButtonGroup *m_grupoTipo;
    QRadioButton *m_liquidacion;
    QRadioButton *m_indemnizacion;
    VelaDBEdit *m_observa;
    QList<VelaDBNumero *> m_horas;
    VelaDBNumero *m_diasVa;
    VelaDBNumero *m_diasPv;
    VelaDBNumero *m_diasAg;
    QLabel *m_antAgTitulo;
    VelaDBTextBox *m_antAg;
    QLabel *m_ingreso;
    QLabel *m_antiguedadDesde;
    QLabel *m_antiguedad;
    QLabel *m_puesto;
    QLabel *m_turno;
    QLabel *m_bajaEmpleado;
    QList<QLabel *> m_niveles;
    QList<QLabel *> m_nivelesTitulo;
    bool m_bloqueado = false;
    bool m_cambiandoFecha = false;
};

// "Liquidación de empleado": the same dialog over the simulation period's proposal; the period's
// description is not shown.
class EditSimulaLiquidacion final : public EditLiquidacion
{
    Q_OBJECT
public:
    explicit EditSimulaLiquidacion(DmNomina &dm, QWidget *parent = nullptr);

protected:
    VelaClientDataSet &dataSet() override;
    void showEvent(QShowEvent *event) override;

private:
    DmNomina &m_dmSimula;
};

} // namespace cardo
