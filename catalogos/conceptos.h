#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace cardo {

class ClientDataSet;
class DmCatalogos;
class VelaClientDataSet;
class VelaLookupDataSet;

// What the payroll concepts need from the shell: the change notice of entities and the concept
// dialog's remembered previous code. The shell and the widgets fill it; the tests give their own.
struct SesionConceptos final
{
    std::function<void(const std::vector<int> &entidades)> setDataChange;
    // Forgets the previous code that the concept dialog remembers, when the dialog exists.
    std::function<void()> olvidaCodigoAnterior;
};

// One item of an access-group list: its text "code=description" and its mark (above 0: the
// group may use the concept).
struct GrupoConcepto final
{
    QString texto;
    int marca = 0;

    // The code before the "=".
    QString nombre() const { return texto.section(QLatin1Char('='), 0, 0); }
};

// What the catalogs module keeps for the payroll concepts.
struct EstadoConceptos final
{
    SesionConceptos sesion;
    // The search dialog of the concepts (installed by the widgets); without it nothing is found.
    std::function<bool(VelaLookupDataSet &, const QString &filtro, QString &codigo, QString &descripcion)>
        buscaConceptos;
    // The highest user concept number when the last insert began (0: none).
    int ultimoConcepto = 0;
    // The number of the concept saved last.
    int pUltimoConcepto = 0;
    // The concept dialog's search mode: 3 while the exemption kind is "Exento por Concepto".
    int modoBusqueda = 0;
    // A deletion is being written.
    bool borrando = false;
    // The form print of a concept's record (installed by the shell, which owns the reports);
    // without it the concepts print no forms.
    std::function<void(int entidad, ClientDataSet &registro)> imprimeFormaRegistro;
};

// A list of concepts, the data set of one of them whole and the lookup copy of the list: the
// concepts, or the concepts under concept security.
struct FamiliaConceptos final
{
    VelaLookupDataSet &lista;
    VelaLookupDataSet &detalle;
    VelaLookupDataSet &lookup;
};

// The payroll concepts of the catalogs module: cdsConceptos (every concept in its basic columns),
// cdsConceptoDetalle (the concept of the dialog, whole), cdsConceptosLookUp (the lookup of other
// screens) and cdsConceptosPrioridades (the social-welfare concepts in priority order). Their
// numbering, defaults, field rules, checks and write are installed by instalaConceptos.
class ConceptosCatalogos final
{
public:
    static constexpr int kPrimerReservado = 1000;

    static EstadoConceptos &estado(DmCatalogos &dm);
    static void setSesion(DmCatalogos &dm, SesionConceptos sesion);

    // The checks of a concept's own values before it is posted, which every concept data set
    // runs (also those under concept security): on an edit an empty note becomes a blank and the
    // document keeps only its file name; then the limits, the SAT types that the positive and the
    // negative class need, and the bridge concept of an exemption by concept. A failure raises its
    // text as a DataSetError. A field that the data set lacks is left alone.
    static void revisaValores(ClientDataSet &ds);

    // The write of a data set of the family after each post and deletion (estado().borrando
    // tells a deletion). What follows a save (the change notice of entities 1 and 120, the last
    // concept, the lookup copy, the priorities, the approvals, the dialog's previous code) runs
    // only when the server refused nothing; a refused row stays pending with the user's values.
    // After the detail, the list is read again and stands on its concept.
    static void escribe(DmCatalogos &dm, VelaClientDataSet &ds, const FamiliaConceptos &familia);

    // The user groups that may use the current concept of cdsConceptos (or of the data set
    // given): every group but the administrators', in code order, unmarked; then each code of
    // CO_GPO_ACC marked, an unknown one added as "code= ???". The administrators' group is never
    // in the list, not even when CO_GPO_ACC names it.
    static void cargaListaGrupos(DmCatalogos &dm, std::vector<GrupoConcepto> &lista);
    static void cargaListaGrupos(DmCatalogos &dm, const ClientDataSet &concepto,
                                 std::vector<GrupoConcepto> &lista);
    // Writes the codes of the marked items, in list order and comma-separated, into CO_GPO_ACC of
    // cdsConceptos (or of the data set given; put in edit when it is not). The administrators'
    // group is never written.
    static void descargaListaGrupos(DmCatalogos &dm, const std::vector<GrupoConcepto> &lista);
    static void descargaListaGrupos(ClientDataSet &concepto, const std::vector<GrupoConcepto> &lista);
};

} // namespace cardo
