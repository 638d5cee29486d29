#pragma once

#include "foundation/listas_fijas.h"

#include <QStringView>
#include <QtGlobal>

namespace cardo {

// Where the elements of a fixed list come from.
enum class OrigenListaFija : quint8 {
    SinTextos,        // a number only: the lookup gives an empty text, the fill adds nothing
    Textos,           // the constant texts of the definition
    ListaTipoPeriodo, // the value of the session's line named with the code
    ListaTipoNomina,
    ListaTipoPeriodoConfidencial,
    ListaTipoPeriodoKardex, // whether the session's list of period types has a line named with the code
};

// One fixed list as data: the texts that the lookup reads and those that the fill adds (one array
// for most lists; a few lists read one array and fill from another, or fill fewer texts than they
// read), and the code of its first element. The texts are constants for the whole run.
struct DefinicionListaFija final
{
    ListasFijas lista;
    OrigenListaFija origen;
    quint8 primerCodigo;
    const QStringView *consulta;
    quint16 numConsulta;
    const QStringView *llenado;
    quint16 numLlenado;
};

// The definition of the list; a number outside ListasFijas gets the definition of lfNinguna.
const DefinicionListaFija &definicionListaFija(ListasFijas lista);

} // namespace cardo
