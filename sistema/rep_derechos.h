#pragma once

#include "foundation/enumeraciones.h"
#include "reportes/motor/motor_bandas.h"
#include "reportes/motor/paginas.h"

#include <QString>

namespace cardo {

class ClientDataSet;

// The printout of a group's rights in a company: one line per element of the rights tree with its
// name, a cell per right bit ("S" where granted, blank elsewhere) and the legend of its special
// rights, under a page header with the company, the group and the filter, on landscape Letter.
class RepDerechos final
{
public:
    static constexpr const char *kCaption = "Asignación De Derechos de Acceso";
    // The save dialog's name and filters; the index of the filter chosen gives the format.
    static constexpr const char *kNombreArchivo = "Derechos";
    static constexpr const char *kFiltro =
        "XLS (Excel - Hoja de Cálculo)|*.XLS|RTF (Texto Enriquecido)|*.RTF|"
        "HTML (Páginas Internet)|*.HTML|PDF (Documento de Acrobat)|*.PDF|";

    void setTodos(bool todos) { m_todos = todos; }
    void setEmpresa(const QString &empresa) { m_empresa = empresa; }
    void setGrupo(const QString &grupo) { m_grupo = grupo; }
    QString filtroCaption() const;

    DefinicionReporte definicion(const QString &fechaImpresion) const;
    // The pages of the print data set; none when it is empty.
    ReportePreparado prepara(ClientDataSet &datos, const QString &fechaImpresion) const;
    // The second filter is RTF, the third HTML, the fourth PDF, any other the spreadsheet, which is
    // written as an XLSX book.
    static TipoFormato formatoDeFiltro(int indice);
    // The file's name with the format's extension when it has none.
    static QString conExtension(const QString &archivo, int indice);

private:
    bool m_todos = true;
    QString m_empresa;
    QString m_grupo;
};

} // namespace cardo
