#pragma once

#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/base_edicion.h"
#include "catalogos/capacitacion.h"

#include <functional>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace cardo {

class DmCatalogos;
class VelaDBKeyLookup;

// The entry of the certification-by-position matrix: "Puesto por Certificación" (the
// certification fixed, a position chosen) or "Certificación por Puesto" (the position fixed, a
// certification chosen). The label shows the fixed side; "Programar A:" chooses all employees of
// the position or some units, whose list "&Modificar Lista" edits; the group shows only when the
// company programs by unit (global 228 above 0). On OK an entry for all employees loses its units.
class EditMatrizCertificacion final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditMatrizCertificacion(DmCatalogos &dm, QWidget *parent = nullptr);

    QLabel *fijo() const { return m_fijo; }
    QGroupBox *programacion() const { return m_programacion; }
    QRadioButton *todos() const { return m_todos; }
    QRadioButton *algunos() const { return m_algunos; }
    QPushButton *modificarLista() const { return m_modificar; }
    VelaDBKeyLookup *llave() const { return m_llave; }
    // The height of the dialog at 96 pixels per inch, with and without the programming group.
    static int altoBase(bool conProgramacion) { return conProgramacion ? 325 : 218; }

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    void showEvent(QShowEvent *event) override;

private:
    void muestraRenglon();
    // The viewpoint of the matrix as the screen left it: caption, rights, help and the key.
    void aplicaVista(bool porCertificacion);
    void ponLista(bool algunos);

    DmCatalogos &m_dm;
    bool m_porCertificacion;
    QLabel *m_etiquetaLlave = nullptr;
    QLabel *m_fijo;
    QGroupBox *m_programacion;
    QRadioButton *m_todos;
    QRadioButton *m_algunos;
    QPushButton *m_modificar;
    VelaDBKeyLookup *m_llave;
};

// The criterion values of a matrix row: one check item per value of the criterion's catalogue
// ("code=description"), ticked when the row holds it; OK adds and removes the row's values. The
// matrix gives the caption, the list and how it is applied.
class ListaCriteriosMatriz : public VelaDlgModal
{
    Q_OBJECT
public:
    struct Fuente
    {
        std::function<QString()> caption;
        std::function<std::vector<CapacitacionCatalogos::Unidad>()> lista;
        std::function<void(const std::vector<CapacitacionCatalogos::Unidad> &)> aplica;
    };
    ListaCriteriosMatriz(Fuente fuente, QWidget *parent);
    QListWidget *lista() const { return m_lista; }
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Fuente m_fuente;
    QListWidget *m_lista;
};

// The units of a certification-matrix entry (global 228).
class CatCerNivel final : public ListaCriteriosMatriz
{
    Q_OBJECT
public:
    explicit CatCerNivel(DmCatalogos &dm, QWidget *parent = nullptr);
};

// Opens the dialogs of this file for their data sets; nullptr for another data set.
QDialog *creaDialogoCapacitacion(DmCatalogos &dm, const QString &dataSet);

} // namespace cardo
