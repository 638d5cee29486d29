#pragma once

#include <QString>

#include <functional>

namespace cardo {

class ClientDataSet;
class DmCatalogos;

// What the catalogs module keeps for the benefit tables (cdsSSocial) and their year rows
// (cdsPrestaci, nested in the table's field qryDetail).
struct EstadoPrestaciones final
{
    // Year and vacation days of the last row, taken before a row is inserted.
    int ultimoYear = 0;
    double ultimaVaca = 0;
    // An existing table was changed and the server took the change without refusing anything.
    bool cambioPrestaciones = false;
    // The table being written is a new one.
    bool soloInsercion = false;
    // The Yes/No question with Yes as the default button (installed by the widgets); unset: No.
    std::function<bool(const QString &caption, const QString &mensaje)> confirma;
    // Shows the wizard of a process number (the shell installs the process module's starters).
    std::function<void(int proceso)> muestraWizardProceso;
};

// The benefit tables of the catalogs module, installed by instalaPrestaciones.
class PrestacionesCatalogos final
{
public:
    // The process whose wizard recalculates the integrated salaries, and the rights entry that
    // lets a user see it.
    static constexpr int kProcesoSalarioIntegrado = 1;
    static constexpr int kDerechoSalarioIntegrado = 44;

    static EstadoPrestaciones &estado(DmCatalogos &dm);
    // Copies the general values of the current table into each of its year rows, posting each
    // row (its checks run); the first refused row stops the copy with its message, the rows
    // before it keep the new values. Nothing is sent.
    static void aplicaSSocial(DmCatalogos &dm);
    // The integration factor of the current year row of the data set, from its seven inputs.
    static double factorRenglon(const ClientDataSet &renglon);
};

} // namespace cardo
