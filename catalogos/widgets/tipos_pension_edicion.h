#pragma once

#include "ui/forms/base_edicion.h"

class QListWidget;
class QPushButton;

namespace cardo {

class DmCatalogos;

// The edit dialog of an alimony pension type: code (typed in upper case), names, number and
// text; the payroll kinds it applies in; the concepts of its payment base (all perceptions, all
// benefits and a list) and of its deductions (a list and whether negative amounts count). Each
// list shows "number:description" items read from the row's comma list and is written back into
// it when OK sends.
class EditCatTiposPension final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 653;
    static constexpr int kAyuda = 10020223;
    explicit EditCatTiposPension(DmCatalogos &dm, QWidget *parent = nullptr);
    QWidget *control(const QString &campo) const;
    QListWidget *listaPago() const { return m_pago; }
    QListWidget *listaDeduccion() const { return m_deduccion; }

    // Adds the concept to the list unless an item of that text is there (then the warning box);
    // the type goes to edit first.
    void agregaConcepto(QListWidget *lista, const QString &numero, const QString &descripcion);
    // Removes the selected item; without one the warning box says to choose it.
    void quitaConcepto(QListWidget *lista);

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    void doLookup() override;

private:
    void cargaListas();
    void cargaLista(QListWidget *lista, const QString &campo);
    void escribeLista(QListWidget *lista, const QString &campo);
    void seleccionaConcepto(QListWidget *lista);
    bool aEdicion();

    DmCatalogos &m_dm;
    std::vector<QWidget *> m_controles;
    QListWidget *m_pago;
    QListWidget *m_deduccion;
};

} // namespace cardo
