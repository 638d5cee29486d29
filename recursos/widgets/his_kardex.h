#pragma once

#include "ui/forms/base_grid_lectura.h"

#include <QString>

namespace cardo {

class DmRecursos;

// The kardex of the active employee ("Kardex"): its movements, newest first, grouped by type on
// request with a count under the first column. The daily salary shows only with the right to see
// salaries (268, 1). A click on "Fecha" sorts by date and then by the movement's level within the
// day. Add, modify and delete go to the kardex history's handlers in the data module, which open
// the dialog of the movement's type. Deleting or opening a movement of a system type, and one of a
// salary change, needs the rights checked here (the server checks them again).
class HisKardex final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 17;
    static constexpr int kAyuda = 10131;
    static constexpr int kEntidad = 33;
    static constexpr int kDerechoSalarios = 268;
    static constexpr int kBitSistema = 32;
    static constexpr int kBitProtegeSistema = 64;
    static constexpr int kGrupoAdministradores = 1;

    explicit HisKardex(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("HisKardex"); }

    // The session's group, for the rule of system movements (unset: none).
    std::function<int()> grupo;

    // The refusals as the screen words them (empty: allowed), for the current row.
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;
    // The screen is kept between openings: building it costs more than connecting it again.
    bool seConserva() const override { return true; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    void imprimirForma() override;
    void showEvent(QShowEvent *event) override;

private:
    void enlaza();
    // After a dialog of the history: binds the grid again and fits its columns when the history
    // was read again (a movement written), not when the dialog was cancelled.
    void enlazaSiSeLeyo();
    void ordena(int columna);
    QString texto(const char *campo) const;
    bool derecho(int indice, int bit) const;

    DmRecursos &m_dm;
    bool m_sumatoria = false;
    quint64 m_camposEnlazados = ~quint64(0); // the history's generation of fields that the grid shows
};

} // namespace cardo
