#pragma once

#include "catalogos/folios.h"
#include "ui/tablas/edita_tabla.h"

#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace cardo {

class DmCatalogos;

// The edit dialogs of the receipt folios ("cdsFolios"), the gatehouse rules ("cdsAccReglas"), the
// establishments ("cdsEstablecimientos"), the journal types ("cdsTiposPoliza") and the events
// ("cdsEventos") on the catalogue kit; nullptr for another data set. The events' dialog keeps its
// controls' enabling to the row shown: a re-hire opens its registration and seniority, a
// termination its reason, date and last payroll (showing or ticking it fills an empty date with
// today's, clearing it empties the date), the tabulator its salary, the payroll-type change its
// type, a contract its renewal, and the kept seniority the vacations' settling; a move to another
// event runs every rule again without touching the date. With the plaza validations on, the
// re-hire is closed.
QDialog *creaEdicionFoliosEventos(DmCatalogos &dm, const QString &dataSet);

// The field that the folios' "Agregar" offers for the order of the receipts, in place of the field
// search of the report data dictionary over the payroll's entity (tests). Nothing chosen adds
// nothing.
void fijaEligeCampoFolios(DmCatalogos &dm, std::function<std::optional<OrdenFolio>(int entidad)> elige);

// The page "Orden" of the folios' dialog: the order criteria of the current series, moved up and
// down, added from the field chooser, removed, and each ascending or descending. The list is the
// dialog's own until OK writes it into the series' order rows; each change of it puts the series
// in edit, so that Cancel leaves the stored order as it was.
class OrdenFoliosPagina final : public QWidget
{
    Q_OBJECT
public:
    OrdenFoliosPagina(DmCatalogos &dm, EditaTabla &dialogo, QWidget *parent);

    const std::vector<OrdenFolio> &items() const { return m_items; }
    // Reads the order of the current series and selects its first item.
    void carga();
    void limpia();
    QListWidget *lista() const { return m_lista; }
    void selecciona(int indice);
    void agrega();
    void borra();
    // Moves the selected item one place (-1 up, +1 down).
    void mueve(int paso);
    void ponDireccion(int direccion);

private:
    void alSeleccionar();
    void habilita();
    bool ponEnEdicion();
    // The field search of the report data dictionary, when no chooser was given.
    std::optional<OrdenFolio> eligeDelDiccionario(int entidad) const;

    DmCatalogos &m_dm;
    EditaTabla &m_dialogo;
    std::vector<OrdenFolio> m_items;
    QListWidget *m_lista;
    QPushButton *m_sube;
    QPushButton *m_baja;
    QPushButton *m_agrega;
    QPushButton *m_borra;
    QLineEdit *m_formula;
    QWidget *m_grupoOrden;
    QButtonGroup *m_orden;
    bool m_mostrando = false;
};

} // namespace cardo
