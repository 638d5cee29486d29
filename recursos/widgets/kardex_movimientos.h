#pragma once

#include "recursos/widgets/kardex_base.h"

#include <QString>

#include <array>

class QGroupBox;
class QPushButton;

namespace cardo {

class CheckTabla;
class VelaDBFecha;
class VelaDBKeyCombo;
class VelaDBKeyLookup;
class VelaDBNumero;

// The dialogs of the kardex movements other than hire, salary change and multiple changes, each
// on the kardex movement base: the organisation area, the position (or classification), the
// contract, the shift, the benefits table, the payroll type, the termination and the general
// (user-defined) movement. Each binds its fields and lookups, refuses newly typed keys of inactive
// catalogue entries and keeps the enabling rules of its movement.

// "Cambio de Area": levels 1 to 9, shown with their names up to the number of levels in use.
class KardexArea final : public KardexBase
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 10157;
    static constexpr int kNiveles = 9;

    explicit KardexArea(DmRecursos &dm, QWidget *parent = nullptr);
    VelaDBKeyLookup *nivel(int n) const { return m_niveles.at(std::size_t(n - 1)); }

protected:
    void conectaMovimiento() override;
    void showEvent(QShowEvent *event) override;

private:
    int nivelesVisibles() const;
    void muestraNiveles();

    std::array<VelaDBKeyLookup *, kNiveles> m_niveles{};
    std::array<QLabel *, kNiveles> m_etiquetas{};
};

// "Cambio de Puesto", or "Cambio de Clasificación" with plazas in use (the position then comes
// from the plaza). A new position proposes its classification. With the tabulator on, OK asks
// whether to generate the salary change: Yes records the change through the employee record (the
// server records position and salary together); the kardex row is dropped only when that save
// went through, otherwise it stays pending and the dialog stays open.
class KardexPuesto final : public KardexBase
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 10156;

    explicit KardexPuesto(DmRecursos &dm, QWidget *parent = nullptr);
    VelaDBKeyLookup *puesto() const { return m_puesto; }
    VelaDBKeyLookup *clasificacion() const { return m_clasifi; }
    VelaDBNumero *rango() const { return m_rango; }

protected:
    void conectaMovimiento() override;
    void showEvent(QShowEvent *event) override;
    void escribirCambios() override;

private:
    void puestoSalida();
    // The tabulator's answer Yes: the change through the employee record.
    void grabaConTabulador();

    VelaDBKeyLookup *m_puesto;
    VelaDBKeyLookup *m_clasifi;
    VelaDBNumero *m_rango;
    QLabel *m_rangoLbl;
    QString m_sPuesto;
    QString m_oldPuesto;
};

// "Cambio de Plaza": the employee moves to another vacant plaza (or keeps the current one); the
// data set takes the plaza's position, classification, shift, employer registration and levels,
// shown here read-only.
class KardexPlaza final : public KardexBase
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 10160;

    explicit KardexPlaza(DmRecursos &dm, QWidget *parent = nullptr);
    VelaDBKeyLookup *plaza() const { return m_plaza; }

protected:
    void conectaMovimiento() override;

private:
    VelaDBKeyLookup *m_plaza;
};

// "Cambio de Contrato": the expiry date is enabled only for a contract that expires.
class KardexRenova final : public KardexBase
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 10158;

    explicit KardexRenova(DmRecursos &dm, QWidget *parent = nullptr);
    VelaDBFecha *vencimiento() const { return m_vencimiento; }

protected:
    void conectaMovimiento() override;
    void cancelarCambios() override;

private:
    void habilitaVencimiento();

    VelaDBKeyLookup *m_contrato;
    VelaDBFecha *m_vencimiento;
    QLabel *m_vencimientoLbl;
};

// "Cambio de Turno": the calendar of the shift, enabled once a shift is chosen.
class KardexTurno final : public KardexBase
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 10155;

    explicit KardexTurno(DmRecursos &dm, QWidget *parent = nullptr);
    QPushButton *calendario() const { return m_calendario; }

protected:
    void conectaMovimiento() override;

private:
    void habilitaCalendario();

    VelaDBKeyLookup *m_turno;
    QPushButton *m_calendario;
};

// "Cambio de Prestaciones": the benefits table.
class KardexPresta final : public KardexBase
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 10159;

    explicit KardexPresta(DmRecursos &dm, QWidget *parent = nullptr);

protected:
    void conectaMovimiento() override;

private:
    VelaDBKeyLookup *m_tabla;
};

// "Cambio de Tipo de Nómina": the payroll type, which the data set validates.
class KardexTipoNomina final : public KardexBase
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 316000;

    explicit KardexTipoNomina(DmRecursos &dm, QWidget *parent = nullptr);
    VelaDBKeyCombo *nomina() const { return m_nomina; }

private:
    VelaDBKeyCombo *m_nomina;
};

// "Kardex General": a movement of a user-defined type (or of TASINF and EVENTO) with its amount.
class KardexGeneral final : public KardexBase
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 31313;
    static QString filtroTipos();

    explicit KardexGeneral(DmRecursos &dm, QWidget *parent = nullptr);
    VelaDBKeyLookup *tipo() const { return m_tipo; }

protected:
    void conectaMovimiento() override;

private:
    VelaDBKeyLookup *m_tipo;
};

// "Baja": reason, IMSS date, whether the employee may be re-hired, the last payroll and the IDSE
// data. The periods of the last payroll's year and type are loaded when the table holds others.
// With the re-hiring project on, a termination tied to a payroll keeps its date and payroll.
class KardexBaja final : public KardexBase
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 31312;

    explicit KardexBaja(DmRecursos &dm, QWidget *parent = nullptr);
    QGroupBox *ultimaNomina() const { return m_ultimaNomina; }
    VelaDBKeyLookup *numero() const { return m_numero; }

protected:
    void conectaMovimiento() override;
    void showEvent(QShowEvent *event) override;

private:
    void sincronizaPeriodos();
    void habilitaNomina();

    VelaDBKeyLookup *m_motivo;
    QGroupBox *m_ultimaNomina;
    VelaDBKeyCombo *m_tipoNomina;
    VelaDBNumero *m_year;
    VelaDBKeyLookup *m_numero;
    VelaLookupDataSet *m_periodos = nullptr;
};

} // namespace cardo
