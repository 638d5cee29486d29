#pragma once

#include "foundation/enumeraciones.h"
#include "reportes/campo_master.h"
#include "reportes/fast_form.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace cardo {

class ClientDataSet;
class SQLAgenteClient;

// The form geometry of a quick-print report: lines per form, header and detail lines; the footer
// has what is left.
struct GeometriaForma final
{
    int lineas = 66;
    int encabezado = 66;
    int detalle = 0;
    int pie() const { return lineas - encabezado - detalle; }
};

// Which line edit was left: lines per form, header or detail.
enum class LineaEditada : quint8 { leForma, leEncabezado, leDetalle };

// The geometry after an edit, given the last accepted one: a header above the form's lines or a
// detail that does not fit is put back when it was the value edited, with its message.
struct AjusteGeometria final
{
    GeometriaForma geometria;
    QString error;
};
AjusteGeometria calculaLineas(GeometriaForma nueva, const GeometriaForma &aceptada, LineaEditada editada);

// The report-wide codes as the header keeps them: RE_COLNUM (bold 1, italic 2, underline 4,
// landscape 8, eject 16, reset 32, six lines 64, eight lines 128) and RE_MAR_SUP (0 ten characters
// per inch, 1 twelve, 2 compressed).
int colnumDeFuente(const Fuente &fuente);
int marSupDeFuente(const Fuente &fuente);
Fuente fuenteDeEncabezado(int colnum, int marSup);
// The codes a new report starts with: ten characters and six lines per inch.
Fuente fuenteNueva();
// "Negrita | Itálica | ... | 17 Caracteres", the members present.
QString descripcionFuente(const Fuente &fuente);

// The free initial and final codes as RE_GENERAL keeps them: the initial codes as characters
// padded with 255 to 20, then the final ones, the whole padded with 255 or cut to 30.
QString codificaCodigosInicioFin(const QString &inicial, const QString &final);
// The two code texts ("27,64") of a stored RE_GENERAL; the characters 255 and 160 are skipped.
void decodificaCodigosInicioFin(const QString &general, QString &inicial, QString &final);
// The characters of a code text; blank entries are skipped and any other entry that is not a
// whole number from 0 to 254 raises a ConversionError that names it.
QString caracteresDeTextoCodigos(const QString &texto);

// The report functions of a quick-print field.
bool esFormulaPagina(const QString &formula);
bool esFormulaCiclo(const QString &formula);
bool esFormulaCicloLetra(const QString &formula);
struct FuncionCiclo final
{
    int concepto = 0;
    int monto = 0;
};
// CICLO(Concepto,Monto): the concept and the amount limit, or the Error of a formula without
// its two parameters or with one of them 0 or less.
FuncionCiclo leeFuncionCiclo(const QString &formula);

// The fields of a quick-print report by band, owned, and the run settings the query leaves.
struct CamposIRapida final
{
    std::vector<CampoIRapida> encabezado;
    std::vector<CampoIRapida> detalle;
    std::vector<CampoIRapida> pie;

    std::vector<CampoIRapida> &banda(TipoBanda b);
    const std::vector<CampoIRapida> &banda(TipoBanda b) const;
    // Item rows of kind 0 go to the list of their band; a row of another band is left out.
    void carga(ClientDataSet &items);
    // Appends the field rows (CR_TIPO 0) of the three lists, header first, CR_POSICIO from 0.
    void graba(ClientDataSet &items, int reporte) const;
    QList<CampoIRapida *> lista(TipoBanda b);
    // Where a new field of the band goes: after the last field of the list (its column + width + 1,
    // its row), else column 1 of row 1, or of the first footer row in the footer.
    void posicionNuevoCampo(CampoIRapida &campo, const GeometriaForma &geometria) const;
};

// What building the query leaves for the engine.
struct CicloConsulta final
{
    int montoCiclo = 0;
    int columnaConceptoCiclo = -1;
    int concepto = 0;
    const CampoIRapida *campoCiclo = nullptr;
    const CampoIRapida *campoCLetra = nullptr;
};
// Adds the fields to the query description: PAGINA() as the constant "#PAG#", CICLO(...) as the
// constant "&#" plus the concept's amount C(n), CICLOLETRA as "&%", every other formula as a column.
CicloConsulta agregaCamposIRapida(SQLAgenteClient &agente, CamposIRapida &campos, int params);
// Links each field to its query column.
void enlazaCamposIRapida(SQLAgenteClient &agente, CamposIRapida &campos);

} // namespace cardo
