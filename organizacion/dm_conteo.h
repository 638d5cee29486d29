#pragma once

#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"
#include "foundation/tipo_entidad.h"
#include "foundation/vela_client_data_set.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace cardo {

class VelaLookupDataSet;

// What the headcount module needs from the session: the company record, the global settings, the
// names of the org levels, the lookup data set of an entity, the rights, an information box, and the
// two dialogs that
// screens open (the criteria configuration, true when it saved; the budget editor).
struct ContextoConteo final
{
    std::function<OleVariant()> empresa;
    std::function<int(int global)> globalEntero;
    std::function<QString(int nivel)> nombreNivel;
    std::function<VelaLookupDataSet *(TipoEntidad entidad)> lookup;
    std::function<bool(int indice, int bit)> tieneDerecho;
    std::function<void(const QString &caption, const QString &mensaje)> informacion;
    std::function<bool()> abreConfiguracion;
    std::function<void()> abreEdicion;
};

// One criterion of the budget: its description, its entity and its lookup data set (null when the
// session has none for it).
struct RecConteo final
{
    QString descripcion;
    TipoEntidad tipo = -1;
    VelaLookupDataSet *lookUp = nullptr;
};

// The headcount budget ("Presupuesto de Personal"): the budget rows by up to five criteria as the
// server sends them, and the totals of every criterion level derived from them in memory.
//
// With n criteria in force the data set of level n is the budget (one row per combination of the
// n codes), the data set of level k < n holds one row per distinct combination of the first k
// codes and level 0 the company totals. The totals sets have the budget's data fields. A change
// of a budget is carried at once to the row of every ancestor level, before anything is sent;
// the next rebuild sums the levels again. The server counts the real headcount.
class DmConteo final
{
public:
    static constexpr int kMaxNiveles = 5;
    static constexpr int kGlobalPrimerCriterio = 161;
    static constexpr int kDerechoConteo = 131;
    static constexpr int kDerechoConfigurar = 132;
    static constexpr const char *kIndiceLlave = "CT_NIVEL_1;CT_NIVEL_2;CT_NIVEL_3;CT_NIVEL_4;CT_NIVEL_5";

    explicit DmConteo(ContextoConteo contexto);
    ~DmConteo();
    DmConteo(const DmConteo &) = delete;
    DmConteo &operator=(const DmConteo &) = delete;

    // The hooks that the shell sets once the screens are registered.
    ContextoConteo &contexto() { return m_ctx; }

    // n: the count of consecutive criteria configured from setting 161 on (at most five).
    int numConteoNiveles() const;
    CamposConteo getConteoNiveles(int indice) const;
    QString getConteoDescrip(CamposConteo campo) const;
    QString getDescripConteoNiveles(int indice) const;
    RecConteo getRecordConteo(CamposConteo campo) const;

    // The n in force since the last read.
    int numNiveles() const { return m_niveles; }
    VelaClientDataSet &dataSetTotales(int nivel) { return m_sets[std::size_t(nivel)]; }
    VelaClientDataSet &cdsConteo() { return dataSetTotales(m_niveles); }

    // Takes the configuration in force and binds the budget's handlers to the data set of its level.
    void preparaConteo();
    void quitaFiltros();
    // Reads the budget again under the configuration in force (and rebuilds the totals).
    void refresca();
    // Connects the budget: reads it when it was never read or a change flagged it.
    void conecta();
    // Sends the pending changes; the budget then is what the server stores.
    void enviar();
    void recalculaTotales();

    // The codes of field nivel - 1 in the rows shown of level nivel, each quoted, joined by ",";
    // cuantos is the number of those rows.
    QString getListaCodigos(int nivel, int &cuantos);

    // Deletes the budget rows of a branch: every row whose first codes are those given (an empty
    // code matches an empty one). Refused with its message, deleting nothing, when any of those
    // rows has active employees. Answers how many rows it deleted; the totals are rebuilt.
    int borraRama(const QStringList &codigos);

    // Appends a budget row for each code of the last criterion under the codes of the upper
    // criteria given (llaves: criteria 1 to 4, empty for those not shown).
    void agregaPresupuestos(const QStringList &llaves, const QStringList &codigos);

    // Opens the criteria configuration when the session may configure (else says so); true when it
    // saved.
    bool getGlobalConteo();

    // The configuration rules of the criteria (indexes of CamposConteo, list 1 first): the
    // message of the first rule broken, with the index of the list at fault, or empty.
    struct ErrorCriterios
    {
        QString mensaje;
        int lista = -1;
    };
    static ErrorCriterios validaCriterios(const std::array<int, kMaxNiveles> &criterios);
    // The enabling chain from list desde (0-based): a list is enabled while the one before it holds
    // a criterion; a list that ends disabled holds none. Answers which lists are enabled.
    static std::array<bool, kMaxNiveles> cadenaCriterios(std::array<int, kMaxNiveles> &criterios, int desde);

private:
    void alAdquirir();
    void alEnviar();
    void creaCamposConteo(VelaClientDataSet &ds);
    void creaCamposTotales(VelaClientDataSet &ds);
    void calculaCampos(ClientDataSet &ds);
    void antesDePostear(ClientDataSet &ds);
    void reconstruyeTotales();
    void llenaTotales(int nivel, const std::vector<QStringList> &llaves,
                      const std::vector<std::array<int, 4>> &sumas);
    static void reglaVacantes(ClientDataSet &ds);
    static QString llaveDe(const QStringList &codigos, int cuantos);

    ContextoConteo m_ctx;
    std::array<VelaClientDataSet, kMaxNiveles + 1> m_sets;
    int m_niveles = 0;
    int m_oldCuantos = 0;
    bool m_propagar = true;
    // Per totals level: the row of each key (its first codes joined).
    std::array<QHash<QString, RecordId>, kMaxNiveles> m_filaDeLlave;
};

} // namespace cardo
