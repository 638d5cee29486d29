#pragma once

#include "foundation/currency.h"
#include "recursos/widgets/edit_historiales.h"

class QGroupBox;
class QPushButton;
class QTabWidget;

namespace cardo {

class VelaDBNumero;

// The dialogs of the employee's absences (disabilities, leaves and vacations). Each prints the
// record's form report with its entity, and those that pay in a period keep the periods of the
// catalogs module on the row's year and type.
class EditAusencia : public EditHistorial
{
    Q_OBJECT
public:
    EditAusencia(DmRecursos &dm, Rds rds, const char *clase, const char *caption, int derecho, int ayuda,
                 int entidad, QWidget *parent = nullptr);

    QTabWidget *paginas() const { return m_paginas; }

protected:
    // A page of the dialog with its own form.
    QFormLayout *pagina(const char *titulo);
    template <class Control> Control *controlEn(QFormLayout *en, const char *campo)
    {
        return creaControlCampo<Control>(campo, padreDe(en), dataSource());
    }
    static QWidget *padreDe(QFormLayout *forma);
    void imprimirForma() override;
    // The group "Nómina a Pagar " of the fields prefijo + "NOMTIPO", "NOMNUME" and "NOMYEAR".
    QGroupBox *grupoNomina(QFormLayout *en, const char *prefijo, VelaDBKeyCombo *&tipo,
                           VelaDBKeyLookup *&numero);

private:
    int m_entidad;
    QTabWidget *m_paginas;
};

// "Incapacidades": the disability, its end and permanent rate, the payroll in which it is paid and
// the dates for IMSS. A "LIC" disability has no medical reason.
class EditHisIncapaci final : public EditAusencia
{
    Q_OBJECT
public:
    static constexpr int kFinPermanente = 2;
    static constexpr int kMotivoNinguno = 3;

    explicit EditHisIncapaci(DmRecursos &dm, QWidget *parent = nullptr);

    VelaDBKeyCombo *motivo() const { return m_motivo; }
    VelaDBNumero *tasa() const { return m_tasa; }

protected:
    void conectaLookups() override;
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;

private:
    void finCambio();
    void tipoCambio();

    VelaDBKeyLookup *m_tipo;
    VelaDBKeyCombo *m_motivo;
    VelaDBKeyCombo *m_fin;
    VelaDBNumero *m_tasa;
    QLabel *m_tasaLbl;
    VelaDBKeyCombo *m_nomTipo;
    VelaDBKeyLookup *m_numero;
};

// "Permisos": the leave, its class and the leave types of that class; with setting 305 (leaves in
// working days) the return date is typed, otherwise it follows the days.
class EditHisPermiso final : public EditAusencia
{
    Q_OBJECT
public:
    static constexpr int kClasePermiso = 4;

    explicit EditHisPermiso(DmRecursos &dm, QWidget *parent = nullptr);

    VelaDBKeyLookup *tipo() const { return m_tipo; }
    VelaDBFecha *regreso() const { return m_regreso; }

protected:
    void conectaLookups() override;
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;

private:
    void filtraTipoPermiso();

    VelaDBKeyCombo *m_clase;
    VelaDBKeyLookup *m_tipo;
    VelaDBFecha *m_regreso;
    QLabel *m_regresoLbl;
};

// "Vacaciones": a vacation record, its days, the payroll in which it is paid and its amounts (only
// with the salary right); while adding, the balances at the anniversary or at the date. Paying is
// allowed in a period that is not closed, unless the user may pay in closed ones.
class EditHisVacacion : public EditAusencia
{
    Q_OBJECT
public:
    explicit EditHisVacacion(DmRecursos &dm, QWidget *parent = nullptr);

    QGroupBox *saldos() const { return m_saldos; }
    QGroupBox *nomina() const { return m_nomina; }
    QLabel *saldo(int i) const { return m_saldo[i]; }
    QRadioButton *aniversario() const { return m_aniversario; }
    QRadioButton *aFecha() const { return m_aFecha; }

protected:
    EditHisVacacion(DmRecursos &dm, Rds rds, const char *clase, QWidget *parent);
    void conectaLookups() override;
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void habilitaPago();
    void muestraSaldos();

private:
    void construye();
    void filtraPeriodos();

    QGroupBox *m_saldos = nullptr;
    QLabel *m_saldo[3] = {nullptr, nullptr, nullptr};
    QRadioButton *m_aniversario = nullptr;
    QRadioButton *m_aFecha = nullptr;
    QPushButton *m_recalculo = nullptr;
    QPushButton *m_regreso = nullptr;
    QGroupBox *m_nomina = nullptr;
    QList<QWidget *> m_pago;
    VelaDBKeyCombo *m_nomTipo = nullptr;
    VelaDBKeyLookup *m_numero = nullptr;
    bool m_muestra = false;
};

// The vacations of an earlier employment period, as the kardex opens them: the same dialog over
// the copy of the history as of that date, never modified.
class EditHisVacacionSoloLectura final : public EditHisVacacion
{
    Q_OBJECT
public:
    explicit EditHisVacacionSoloLectura(DmRecursos &dm, QWidget *parent = nullptr);

    bool puedeModificar(QString &mensaje) const override;

protected:
    void showEvent(QShowEvent *event) override;
};

// Opens the disability and leave dialogs from their histories.
void instalaEdicionAusencias(DmRecursos &dm, const std::function<bool(const QString &forma)> &abre);

} // namespace cardo
