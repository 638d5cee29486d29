#pragma once

#include "ui/forms/base_edicion.h"
#include "ui/forms/base_edicion_renglon.h"

#include <vector>

class QLineEdit;

namespace cardo {

class DmCatalogos;

// The edit dialog of a medical insurance policy: its code, number, description, kind, insurer,
// broker, two contacts and observations, and on the page "Vigencias" the read-only grid of its
// validities with buttons to add, modify and delete one (each through the validity's dialog and
// the modify right of the policies). OK saves the policy, then its validities.
class EditSeguroGastosMedicos final : public BaseEdicionRenglon
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 659;
    static constexpr int kAyuda = 10020207;
    explicit EditSeguroGastosMedicos(DmCatalogos &dm, QWidget *parent = nullptr);
    QWidget *control(const QString &campo) const;

protected:
    void conectaDatos() override;
    void habilitaControles() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void doLookup() override;

private:
    void filtraVigencias();
    bool puedeModificarVigencias();
    void agregaVigencia();
    void modificaVigencia();
    void borraVigencia();

    DmCatalogos &m_dm;
    std::vector<QWidget *> m_controles;
};

// The edit dialog of one validity of the current policy: reference, period, conditions, text,
// number and fixed cost, below the policy's number, description and kind. Its OK only posts the
// validity: the policy's dialog saves it with the policy.
class EditCatVigenciasSGM final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditCatVigenciasSGM(DmCatalogos &dm, QWidget *parent = nullptr);
    QWidget *control(const QString &campo) const;

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    void cancelarCambios() override;
    void habilitaControles() override;
    void showEvent(QShowEvent *event) override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

private:
    DmCatalogos &m_dm;
    std::vector<QWidget *> m_controles;
    QLineEdit *m_numero = nullptr;
    QLineEdit *m_descripcion = nullptr;
    QLineEdit *m_tipo = nullptr;
};

} // namespace cardo
