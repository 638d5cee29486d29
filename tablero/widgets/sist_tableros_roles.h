#pragma once

#include "ui/forms/base_grid_lectura.h"

#include <QStringList>

#include <memory>

class QLineEdit;

namespace cardo {

class DmCliente;
class DmTablerosRoles;
class VelaKeyCombo;
class VelaKeyLookup;

// "Tableros de Inicio por Roles de Usuario": which boards each user role sees in each company,
// filtered by company, role, board and key words, read again on every change of a filter. Add
// opens the dialog of one assignment; delete withdraws the board of the current row.
class SistTablerosRoles final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kIndexDerechos = 761;
    static constexpr int kHelpContext = 394004;
    // The registry's name of the screen.
    static QString clase() { return QStringLiteral("SistTablerosRoles"); }

    explicit SistTablerosRoles(DmCliente &cliente, QWidget *parent = nullptr);
    ~SistTablerosRoles() override;

    DmTablerosRoles &datos() const { return *m_datos; }
    VelaKeyCombo *empresa() const { return m_empresa; }
    VelaKeyCombo *tablero() const { return m_tablero; }
    VelaKeyLookup *roles() const { return m_roles; }
    QLineEdit *buscar() const { return m_buscar; }
    // Reads the assignments of the chosen filters.
    void leeLista();

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    bool puedeModificar(QString &mensaje) const override;
    void showEvent(QShowEvent *event) override;

private:
    void llenaCombos();

    DmCliente &m_cliente;
    std::unique_ptr<DmTablerosRoles> m_datos;
    QStringList m_tableroEmpresa;
    QStringList m_tableroIndicadores;
    VelaKeyCombo *m_empresa;
    VelaKeyLookup *m_roles;
    VelaKeyCombo *m_tablero;
    QLineEdit *m_buscar;
    bool m_mostrada = false;
    bool m_leyendo = false;
    bool m_sumatoria = false;
};

} // namespace cardo
