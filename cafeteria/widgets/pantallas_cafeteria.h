#pragma once

#include "ui/forms/base_grid_lectura.h"

class QHBoxLayout;
class QTableView;

namespace cardo {

class DataSetTableModel;
class DmCafeteria;
class VelaFecha;
class VelaKeyLookup;
class VelaLookupDataSet;

// The query screens of the cafeteria and the gatehouse share the date box "Fecha Activa :", which
// shows the session's attendance date and makes a valid date typed into it the session's.
class BaseCafeteriaConsulta : public BaseGridLectura
{
    Q_OBJECT
public:
    BaseCafeteriaConsulta(DmCafeteria &dm, QWidget *parent);
    VelaFecha *fecha() const { return m_fecha; }

protected:
    // Puts the date box first in the given row of the top panel.
    void agregaFechaActiva(QHBoxLayout &fila);
    void muestraFecha();
    // The grid's columns: those named, with their captions, the rest hidden.
    static void muestraColumnas(ClientDataSet &ds,
                                std::initializer_list<std::pair<const char *, const char *>> columnas);
    void showEvent(QShowEvent *event) override;

    DmCafeteria &m_dm;

private:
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

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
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
    void agregar() override;
    void borrar() override;
    void modificar() override;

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

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
};

} // namespace cardo
