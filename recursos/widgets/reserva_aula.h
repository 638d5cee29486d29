#pragma once

#include "ui/forms/base_edicion.h"
#include "ui/forms/base_grid_lectura.h"

class QPushButton;

namespace cardo {

class DmRecursos;
class VelaDBKeyLookup;
class VelaFecha;
class VelaKeyLookup;

// "Reservaciones de aula": the reservations of one classroom in a date range, with the conflicts
// the server finds between them. Only the blocking reservations are changed here; a group's
// reservations are changed from the group.
class ReservaAula final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 472;

    explicit ReservaAula(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("ReservaAula"); }

    VelaFecha *fechaInicial() const { return m_inicio; }
    VelaFecha *fechaFinal() const { return m_fin; }
    VelaKeyLookup *aula() const { return m_aula; }
    QPushButton *aplicarFiltros() const { return m_aplicar; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

private:
    void enlaza();

    DmRecursos &m_dm;
    VelaFecha *m_inicio;
    VelaFecha *m_fin;
    VelaKeyLookup *m_aula;
    QPushButton *m_aplicar;
    bool m_primerAula = true;
    bool m_sumatoria = false;
};

// "Reservaciones de aula": one reservation. Its fields are edited only while permiteEditar says
// so (by default, a blocking reservation).
class EditReservaAula : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditReservaAula(DmRecursos &dm, QWidget *parent = nullptr);
    ~EditReservaAula() override;

    // The message of a change refused for a group's reservation ("borrar" or "modificar").
    static QString soloBloqueo(const char *accion);

protected:
    EditReservaAula(DmRecursos &dm, const char *nombre, const char *caption, QWidget *parent);
    virtual bool permiteEditar() const;
    virtual bool esBloqueo() const;
    void conectaDatos() override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;
    void habilitaEdicion();

    DmRecursos &m_dm;

private:
    std::vector<QWidget *> m_editables;
    VelaDBKeyLookup *m_aula = nullptr;
    VelaDBKeyLookup *m_maestro = nullptr;
};

// "Reservación de sesión": a reservation of the current group; any of them may be changed here, and
// OK only posts it (the group's reservations grid sends).
class EditReservaSesion final : public EditReservaAula
{
    Q_OBJECT
public:
    explicit EditReservaSesion(DmRecursos &dm, QWidget *parent = nullptr);
    // The defaults of a new reservation of the current group, on the row being appended.
    static void ponDefaults(DmRecursos &dm);

protected:
    bool permiteEditar() const override { return true; }
    bool esBloqueo() const override { return true; }
    bool checkDerechos(BitDerecho) const override { return true; }
    void agregar() override;
    void borrar() override;
    void escribirCambios() override;
};

} // namespace cardo
