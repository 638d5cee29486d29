#pragma once

#include "recursos/widgets/controles_edicion.h"
#include "server_api/recursos/recursos_numeros.h"
#include "ui/forms/base_edicion.h"

class QCheckBox;
class QRadioButton;
class QFormLayout;
class QLabel;

namespace cardo {

class DmRecursos;
class VelaClientDataSet;
class VelaDBFecha;
class VelaDBKeyCombo;
class VelaDBKeyLookup;
class VelaLookupDataSet;

// The edit dialogs of the employee's history rows: each edits one data set of the employee records
// module, which sends it. Its controls are bound to the fields they are named after.
class EditHistorial : public BaseEdicion
{
    Q_OBJECT
public:
    EditHistorial(DmRecursos &dm, Rds rds, const char *clase, const char *caption, int derecho, int ayuda,
                  QWidget *parent = nullptr);

    DmRecursos &dm() const { return m_dm; }
    VelaClientDataSet &historia() const;

protected:
    void conectaDatos() override;
    // The dialog's lookups, connected before the history.
    virtual void conectaLookups() {}
    template <class Control> Control *control(const char *campo)
    {
        return creaControlCampo<Control>(campo, areaEdicion(), dataSource());
    }
    QLabel *renglon(const char *etiqueta, QWidget *control);
    VelaLookupDataSet *lookup(const char *nombre) const;
    QFormLayout *forma() const { return m_forma; }
    // The periods of the catalogs module (nullptr without them).
    VelaLookupDataSet *periodos() const;
    // The periods of the row's year and type (fields prefijo + "NOMYEAR" and "NOMTIPO") are loaded
    // when the catalogs' periods hold others; the number lookup shows the row's number again.
    void sincronizaPeriodos(const char *prefijo, VelaDBKeyLookup *numero);
    // The catalogs' status filter of the pay-period lookup, on or off (the lookup's name tells the
    // right that lifts it).
    void filtraPeriodosAbiertos(VelaDBKeyLookup *numero, bool aplicar);

private:
    DmRecursos &m_dm;
    Rds m_rds;
    QFormLayout *m_forma;
};

// "Historial de Nóminas": whether the payroll was paid, when and by whom; never adds.
class EditHisNominas final : public EditHistorial
{
    Q_OBJECT
public:
    explicit EditHisNominas(DmRecursos &dm, QWidget *parent = nullptr);
    QCheckBox *pagado() const { return m_pagado; }
    VelaDBFecha *fechaPago() const { return m_fecha; }

protected:
    void conectaDatos() override;
    bool puedeAgregar(QString &mensaje) const override;
    void showEvent(QShowEvent *event) override;

private:
    void pagadoClick();

    QLabel *m_periodoLbl;
    QCheckBox *m_pagado;
    VelaDBFecha *m_fecha;
    bool m_conectando = false;
};

// "Acumulados": the amounts of one concept month by month; with porRazonSocial also the legal
// entity. Leaving the dialog reads the history again so that the grid shows the server's totals.
class EditHisAcumulados final : public EditHistorial
{
    Q_OBJECT
public:
    EditHisAcumulados(DmRecursos &dm, bool porRazonSocial, QWidget *parent = nullptr);

protected:
    void conectaLookups() override;
    void cancelarCambios() override;
    void hideEvent(QHideEvent *event) override;

private:
    bool m_porRazon;
    VelaDBKeyLookup *m_razon = nullptr;
    VelaDBKeyLookup *m_concepto;
};

// "Cierre de Vacaciones": the closing date and the days of right it grants.
class EditHisCierre final : public EditHistorial
{
    Q_OBJECT
public:
    explicit EditHisCierre(DmRecursos &dm, QWidget *parent = nullptr);
};

// "Solicitar Vacaciones": a new request of the vacation plan.
class RegPlanVacacion final : public EditHistorial
{
    Q_OBJECT
public:
    explicit RegPlanVacacion(DmRecursos &dm, QWidget *parent = nullptr);

protected:
    void conectaLookups() override;

private:
    VelaDBKeyLookup *m_empleado;
};

// "Solicitud de Vacaciones": a request's status and, with bit 64 of the plan's right, the period
// in which it is paid. A processed request is read-only, and no request can be set to processed
// here.
class EditPlanVacacion final : public EditHistorial
{
    Q_OBJECT
public:
    explicit EditPlanVacacion(DmRecursos &dm, QWidget *parent = nullptr);
    VelaDBKeyCombo *status() const { return m_status; }
    QWidget *periodoPago() const { return m_periodo; }

protected:
    void conectaLookups() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void statusCambio();
    void filtraPeriodos();
    void habilita();
    void periodoClick();

    VelaDBKeyLookup *m_empleado;
    VelaDBKeyCombo *m_status;
    QWidget *m_periodo;
    QRadioButton *m_automatico;
    QRadioButton *m_especifica;
    QWidget *m_campos;
    VelaDBKeyLookup *m_numero;
    QLabel *m_procesada;
    bool m_poniendo = false;
};

} // namespace cardo
