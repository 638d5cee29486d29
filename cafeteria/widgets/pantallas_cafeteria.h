#pragma once

#include "foundation/enumeraciones.h"
#include "ui/forms/base_grid_lectura.h"

#include <utility>
#include <vector>

class QHBoxLayout;
class QTableView;

namespace cardo {

class DataSetTableModel;
class DmCafeteria;
class VelaFecha;
class VelaKeyLookup;
class VelaClientDataSet;
class VelaLookupDataSet;

// The columns a screen or grid shows, in the data set's order: those named, with their captions.
using ColumnasCafeteria = std::vector<std::pair<const char *, const char *>>;
void muestraColumnasCafeteria(ClientDataSet &ds, const ColumnasCafeteria &columnas);

// What a query screen of the cafeteria or the gatehouse is: its name, caption, right, help topic,
// the active values its header shows, its columns, whether it has the date box "Fecha Activa :" and
// whether its changes ask first about a terminated active employee.
struct PantallaCafeteria final
{
    const char *clase;
    const char *caption;
    int derecho;
    int ayuda;
    TipoEstado estado1 = TipoEstado::stNinguno;
    TipoEstado estado2 = TipoEstado::stNinguno;
    ColumnasCafeteria columnas;
    bool fechaActiva = true;
    bool revisaBaja = false;
};

// The query screens of the cafeteria and the gatehouse: one data set of the module shown with its
// columns, added, deleted and modified through it; the date box shows the session's attendance
// date and makes a valid date typed into it the session's.
class BaseCafeteriaConsulta : public BaseGridLectura
{
    Q_OBJECT
public:
    BaseCafeteriaConsulta(DmCafeteria &dm, VelaClientDataSet &ds, PantallaCafeteria pantalla,
                          QWidget *parent);
    VelaFecha *fecha() const { return m_fecha; }

protected:
    // The row of the top panel, where the date box already is when the screen has one.
    QHBoxLayout &filaSuperior() const { return *m_fila; }
    void muestraFecha();
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    void showEvent(QShowEvent *event) override;

    DmCafeteria &m_dm;
    VelaClientDataSet &m_ds;

private:
    bool puedeCambiar() const;

    PantallaCafeteria m_pantalla;
    QHBoxLayout *m_fila;
    VelaFecha *m_fecha = nullptr;
    bool m_mostrada = false;
};

// "Comidas Diarias": the meals of the active employee on the attendance date. Adding, deleting and
// modifying ask first about a terminated active employee.
class CafDiarias final : public BaseCafeteriaConsulta
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 241;
    static constexpr int kAyuda = 10171;
    explicit CafDiarias(DmCafeteria &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("CafDiarias"); }
};

// "Comidas Período": the meals of the active employee in the attendance dates of the active period,
// with the totals of each meal type below. Nothing is changed here.
class CafPeriodo final : public BaseCafeteriaConsulta
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 242;
    static constexpr int kAyuda = 10172;
    explicit CafPeriodo(DmCafeteria &dm, QWidget *parent = nullptr);
    ~CafPeriodo() override;
    static QString clase() { return QStringLiteral("CafPeriodo"); }
    QTableView *totales() const { return m_totales; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

private:
    QTableView *m_totales;
    DataSetTableModel *m_modeloTotales;
};

// "Invitaciones": the invitations of the inviter chosen on the attendance date; choosing another
// inviter fetches its invitations at once.
class CafInvita final : public BaseCafeteriaConsulta
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 243;
    static constexpr int kAyuda = 10173;
    explicit CafInvita(DmCafeteria &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("CafInvita"); }
    VelaKeyLookup *invitador() const { return m_invitador; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void desconectaDatos() override;

private:
    VelaKeyLookup *m_invitador;
};

// "Checadas Diarias": the gatehouse punches of the active employee on the attendance date.
class CasDiarias final : public BaseCafeteriaConsulta
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 599;
    static constexpr int kAyuda = 10010100;
    explicit CasDiarias(DmCafeteria &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("CasDiarias"); }
};

} // namespace cardo
