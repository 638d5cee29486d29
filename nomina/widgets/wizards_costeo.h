#pragma once

#include "process/widgets/base_grid_select.h"
#include "process/widgets/wiz_nom_base.h"

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace cardo {

class VelaFecha;
class VelaKeyLookup;
class VelaNumero;

// What the costing wizards reach besides the process module: the cost level's table (asked with
// the error flag it raises "El Nivel de Organigrama para Costeo no ha sido definido." when the
// company names no cost level; without it, null), the level's name, the transfer reasons and the
// users (for the list's texts), and whether the user may change earlier time cards.
struct ContextoWizardsCosteo
{
    ContextoWizardNomina proceso;
    std::function<VelaLookupDataSet *(bool levantaError)> tablaCosteo;
    QString nombreCosteo;
    VelaLookupDataSet *motivos = nullptr;
    VelaLookupDataSet *usuarios = nullptr;
    std::function<bool()> puedeCambiarTarjeta;
};

// The verification grid of the transfers: the employees with their origin.
class NomTransferenciasCosteoGridSelect final : public BaseGridSelect
{
    Q_OBJECT
public:
    explicit NomTransferenciasCosteoGridSelect(const QString &nombreCosteo, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_nombreCosteo;
};

// The verification grid of the cancel: one row per transfer.
class NomCancelaTransferenciasCosteoGridSelect final : public BaseGridSelect
{
    Q_OBJECT
public:
    NomCancelaTransferenciasCosteoGridSelect(VelaLookupDataSet *motivos, VelaLookupDataSet *usuarios,
                                             QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    VelaLookupDataSet *m_motivos;
    VelaLookupDataSet *m_usuarios;
};

// "Transferencias de Empleados por <level>" (process 167): sends a group of employees for a number
// of hours from a date to another value of the cost level.
class WizNomTransferenciasCosteo final : public WizNomBasico
{
    Q_OBJECT
public:
    explicit WizNomTransferenciasCosteo(const ContextoWizardsCosteo &contexto, QWidget *parent = nullptr);

    VelaFecha *fecha() const { return m_fecha; }
    VelaNumero *horas() const { return m_horas; }
    VelaKeyLookup *motivo() const { return m_motivo; }
    QLineEdit *observa() const { return m_observa; }
    VelaKeyLookup *destino() const { return m_destino; }
    VelaKeyLookup *original() const { return m_original; }
    QComboBox *tipo() const { return m_tipo; }
    QCheckBox *soloUna() const { return m_soloUna; }

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;
    bool verificar() override;

private:
    ContextoWizardsCosteo m_contexto;
    VelaFecha *m_fecha;
    VelaNumero *m_horas;
    VelaKeyLookup *m_motivo;
    QLineEdit *m_observa;
    VelaKeyLookup *m_destino;
    VelaKeyLookup *m_original;
    QComboBox *m_tipo;
    QCheckBox *m_soloUna;
};

// "Eliminar Transferencias" (process 169): deletes the transfers that the filters choose.
class WizNomCancelarTransferenciasCosteo final : public WizNomBasico
{
    Q_OBJECT
public:
    explicit WizNomCancelarTransferenciasCosteo(const ContextoWizardsCosteo &contexto,
                                                QWidget *parent = nullptr);

    VelaFecha *fecha() const { return m_fecha; }
    VelaKeyLookup *destino() const { return m_destino; }
    VelaKeyLookup *origen() const { return m_origen; }
    VelaKeyLookup *motivo() const { return m_motivo; }
    QLineEdit *observa() const { return m_observa; }
    QRadioButton *tipo(int indice) const { return m_tipos.at(std::size_t(indice)); }
    QComboBox *status() const { return m_status; }
    QRadioButton *captura(int indice) const { return m_capturas.at(std::size_t(indice)); }

    // The entries of the status list: "0=Todas" and one per transfer status, its code plus one.
    static QStringList entradasStatus();

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;
    bool verificar() override;

private:
    int indiceTipo() const;
    int indiceCaptura() const;

    ContextoWizardsCosteo m_contexto;
    VelaFecha *m_fecha;
    VelaKeyLookup *m_destino;
    VelaKeyLookup *m_origen;
    VelaKeyLookup *m_motivo;
    QLineEdit *m_observa;
    std::vector<QRadioButton *> m_tipos;
    QComboBox *m_status;
    std::vector<QRadioButton *> m_capturas;
};

// "Cálculo de Costeo" (process 168): prorates the period's costing concepts by its transfers.
class WizNomCalculaCosteo final : public WizNomBase
{
    Q_OBJECT
public:
    explicit WizNomCalculaCosteo(const ContextoWizardNomina &contexto, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

// The costing wizards' processes and the wizard of one of them; true when it ran.
const std::vector<int> &procesosWizardsCosteo();
bool muestraWizardCosteo(int proceso, const ContextoWizardsCosteo &contexto);

} // namespace cardo
