#pragma once

#include "reportes/catalogo/dm_config_poliza.h"
#include "reportes/widgets/poliza.h"
#include "ui/core/vela_dlg_modal.h"

#include <map>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace cardo {

class DmReportes;
class ListaConceptos;
class VelaDbGrid;
class VelaGrid;

// "Configurar Póliza Contable": the sub-accounts of the payroll concepts and of the codes of each
// group of the journal, the account structure, the generated entries and the journal's account
// rows made from them. OK asks to save the journal; the journal editor saves it then, and drops
// the added rows on Cancel.
class ConfigurarPoliza final : public VelaDlgModal
{
    Q_OBJECT
public:
    ConfigurarPoliza(DmReportes &dm, ServiciosPoliza servicios, QWidget *parent = nullptr);
    ~ConfigurarPoliza() override;

    // The journal's groups, set before showing.
    void setGrupos(std::vector<GrupoPoliza> grupos) { m_grupos = std::move(grupos); }
    DmConfigPoliza &datos() { return m_datos; }

    void importaConceptos();
    void abreConceptos();
    void exportaConceptos();
    void importaGrupo();
    void abreGrupo();
    void exportaGrupo();
    void borraGrupos();
    void generaAsientos();
    void agregaAsientos();
    void borraFormulas();
    void accept() override;

    QTabWidget *paginas() const { return m_paginas; }
    QComboBox *grupo() const { return m_grupo; }
    QLineEdit *estructura() const { return m_estructura; }
    QPushButton *agregarBtn() const { return m_agregar; }
    QPushButton *borrarFormulasBtn() const { return m_borrarFormulas; }
    VelaGrid *gridFormulas() const { return m_gridFormulas; }
    ListaConceptos *listaConceptos() const { return m_lista.get(); }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void conecta();
    void conectaGrupo(int grupo);
    void actualizaBotones();
    void muestraFormulas(bool mostrar);

    DmReportes &m_dm;
    ServiciosPoliza m_servicios;
    DmConfigPoliza m_datos;
    std::vector<GrupoPoliza> m_grupos;
    std::unique_ptr<ListaConceptos> m_lista;
    std::map<QString, std::pair<bool, QString>> m_visibles;

    QTabWidget *m_paginas;
    VelaDbGrid *m_gridConceptos;
    QComboBox *m_grupo;
    VelaDbGrid *m_gridGrupo;
    QLineEdit *m_estructura;
    VelaGrid *m_gridAsientos;
    QLabel *m_poliza;
    QPushButton *m_borrarFormulas;
    QPushButton *m_agregar;
    VelaGrid *m_gridFormulas;
    QProgressBar *m_avance;
};

} // namespace cardo
