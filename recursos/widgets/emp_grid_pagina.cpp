#include "recursos/widgets/emp_grid_pagina.h"

#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/registros_personales.h"
#include "recursos/widgets/base_empleado.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"

#include <QHeaderView>

namespace cardo {

const std::vector<PaginaGridEmpleado> &paginasGridEmpleado()
{
    static const std::vector<PaginaGridEmpleado> paginas = {
        {.clase = "EmpParientes",
         .caption = "Parientes",
         .derecho = 12,
         .ayuda = 10123,
         .rds = Rds::EmpParientes,
         .columnas = {{"PA_RELACIO", "Relación"},
                      {"PA_FOLIO", "#"},
                      {"PA_NOMBRE", "Nombre"},
                      {"PA_SEXO", "Sexo"},
                      {"PA_FEC_NAC", "Edad"},
                      {"PA_BENEFIC", "Beneficiario"},
                      {"PA_PORCENT", "Porcentaje"}},
         .columnaSuma = "PA_PORCENT",
         .textoSuma = "Total Beneficiarios:"},
        {.clase = "EmpAntesCur",
         .caption = "Cursos Anteriores",
         .derecho = 14,
         .ayuda = 10125,
         .rds = Rds::EmpAntesCur,
         .columnas =
             {{"AR_FOLIO", "#"}, {"AR_CURSO", "Curso"}, {"AR_FECHA", "Fecha"}, {"AR_LUGAR", "Lugar"}}},
        {.clase = "EmpAntesPto",
         .caption = "Puestos Anteriores",
         .derecho = 15,
         .ayuda = 10126,
         .rds = Rds::EmpAntesPto,
         .columnas = {{"AP_FOLIO", "#"},
                      {"AP_PUESTO", "Puesto"},
                      {"AP_EMPRESA", "Empresa"},
                      {"AP_FEC_INI", "Del"},
                      {"AP_FEC_FIN", "Al"}}},
    };
    return paginas;
}

EmpGridPagina::EmpGridPagina(DmRecursos &dm, const PaginaGridEmpleado &pagina, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
    , m_pagina(pagina)
{
    setObjectName(QString::fromLatin1(pagina.clase));
    setWindowTitle(QString::fromUtf8(pagina.caption));
    setIndexDerechos(pagina.derecho);
    setContextoAyuda(this, pagina.ayuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    resize(720, 420);
}

VelaClientDataSet &EmpGridPagina::historia() const
{
    return m_dm.dataSet(m_pagina.rds);
}

bool EmpGridPagina::conDialogo() const
{
    return m_dm.estado<EstadoRegistrosPersonales>().abreEdicion != nullptr;
}

void EmpGridPagina::conectaDatos()
{
    historia().conectar();
    enlaza();
}

void EmpGridPagina::enlaza()
{
    VelaClientDataSet &ds = historia();
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : m_pagina.columnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    QHeaderView *titulos = grid()->horizontalHeader();
    int destino = 0;
    for (const auto &[campo, titulo] : m_pagina.columnas) {
        const int columna = grid()->tableModel()->columnOf(QString::fromLatin1(campo));
        if (columna >= 0) {
            titulos->moveSection(titulos->visualIndex(columna), destino++);
        }
    }
    if (!m_sumatoria && grid()->model()->columnCount() > 0) {
        m_sumatoria = true;
        creaColumnaSumatoria(
            grid()->tableModel()->columnOf(QString::fromLatin1(m_pagina.columnas.front().first)), 0,
            QString(), TipoSumatoria::Registros);
        if (m_pagina.columnaSuma != nullptr) {
            const int columna = grid()->tableModel()->columnOf(QString::fromLatin1(m_pagina.columnaSuma));
            if (columna >= 0) {
                creaColumnaSumatoria(columna, 2, QString::fromUtf8(m_pagina.textoSuma), TipoSumatoria::Suma);
            }
        }
    }
}

void EmpGridPagina::refrescaDatos()
{
    historia().refrescar();
    enlaza();
}

void EmpGridPagina::agregar()
{
    if (!conDialogo()) {
        dialogoInformacion(windowTitle(), ServiciosEmpleado::textoNoImplementada(), 0);
        return;
    }
    historia().agregar();
}

void EmpGridPagina::modificar()
{
    if (!conDialogo()) {
        dialogoInformacion(windowTitle(), ServiciosEmpleado::textoNoImplementada(), 0);
        return;
    }
    historia().modificar();
}

void EmpGridPagina::borrar()
{
    historia().borrar();
}

void EmpGridPagina::showEvent(QShowEvent *event)
{
    applyMinWidth();
    BaseGridLectura::showEvent(event);
}

} // namespace cardo
