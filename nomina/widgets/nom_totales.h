#pragma once

#include "ui/forms/base_consulta.h"

#include <QScopeGuard>

#include <functional>

class QComboBox;
class QWidget;

namespace cardo {

class DmNomina;

// "Totales de Nómina": the definition and totals of the active period, for all confidentiality
// levels or the one chosen (the user's own when the company restricts it). Add, modify and delete
// work on the periods catalogue (its rights entry, 145): modify opens the period's dialog showing
// this screen's totals; delete runs the payroll deletion.
class NomTotales final : public BaseConsulta
{
    Q_OBJECT
public:
    explicit NomTotales(DmNomina &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("NomTotales"); }
    QComboBox *niveles() const { return m_niveles; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    bool noHayDatos() const override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

private:
    void cambiaNivel(int indice);
    // Puts the periods catalogue's rights in force until the guard goes.
    QScopeGuard<std::function<void()>> conDerechoPeriodos() const;

    DmNomina &m_dm;
    QWidget *m_panelNiveles;
    QComboBox *m_niveles;
    bool m_llenando = false;
};

} // namespace cardo
