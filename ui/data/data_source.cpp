/*
 * Stands between one data set and the controls of a form, passing on what the data set reports. An
 * event enters through dataSetEvent, is dropped or held back while the source is silenced, and
 * otherwise goes to the field links before any signal is emitted. Putting another data set behind
 * the source takes the path of anunciaDataSet instead, which has the links find their fields
 * again.
 */
#include "ui/data/data_source.h"

#include "ui/data/field_data_link.h"

#include <algorithm>

namespace cardo {

DataSource::DataSource(QObject *parent)
    : QObject(parent)
{}

DataSource::~DataSource()
{
    if (m_dataSet != nullptr) {
        m_dataSet->removeObserver(this);
    }
    // Each link forgets the source here, so its own destructor does not call removeLink on an
    // object that is gone.
    const std::vector<FieldDataLink *> links = m_links;
    for (FieldDataLink *link : links) {
        link->sourceGone();
    }
}

void DataSource::setDataSet(ClientDataSet *dataSet)
{
    // Setting the same data set again tells nobody anything; anunciaDataSet is the call that
    // repeats the state.
    if (dataSet == m_dataSet) {
        return;
    }
    if (m_dataSet != nullptr) {
        m_dataSet->removeObserver(this);
    }
    m_dataSet = dataSet;
    if (m_dataSet != nullptr) {
        m_dataSet->addObserver(this);
    }
    anunciaDataSet();
}

void DataSource::sueltaDataSet()
{
    if (m_dataSet == nullptr) {
        return;
    }
    m_dataSet->removeObserver(this);
    m_dataSet = nullptr;
    m_lastState = DataSetState::Inactive;
    // No copy is needed: sourceReleased only clears members of the link and calls no control.
    for (FieldDataLink *link : m_links) {
        link->sourceReleased();
    }
}

void DataSource::anunciaDataSet()
{
    m_lastState = state();
    m_currentEvent = DataEvent::DataSetChanged;
    const std::vector<FieldDataLink *> links = m_links;
    for (FieldDataLink *link : links) {
        link->sourceReplaced();
    }
    emit dataSetReplaced();
    emit stateChanged(m_lastState);
    emit dataChanged(nullptr);
}

DataSetState DataSource::state() const
{
    return m_dataSet == nullptr ? DataSetState::Inactive : m_dataSet->state();
}

void DataSource::addLink(FieldDataLink *link)
{
    if (std::find(m_links.begin(), m_links.end(), link) == m_links.end()) {
        m_links.push_back(link);
    }
}

void DataSource::removeLink(FieldDataLink *link)
{
    m_links.erase(std::remove(m_links.begin(), m_links.end(), link), m_links.end());
}

void DataSource::tellLinks(const DataEventInfo &info)
{
    // A copy: a control may let go of its link while it is told.
    const std::vector<FieldDataLink *> links = m_links;
    for (FieldDataLink *link : links) {
        // A link removed by a control told earlier in this round is still in the copy and may be
        // destroyed, so it is looked up before use.
        if (std::find(m_links.begin(), m_links.end(), link) != m_links.end()) {
            link->dataEvent(info);
        }
    }
}

DataSource::HastaGrabar::HastaGrabar(DataSource &source)
    : m_source(source)
{
    // Only the outermost of nested objects becomes active; an inner one changes nothing, on
    // anuncia or on destruction.
    if (m_source.m_trasGrabar == TrasGrabar::No) {
        m_source.m_trasGrabar = TrasGrabar::Callado;
        m_activa = true;
    }
}

DataSource::HastaGrabar::~HastaGrabar()
{
    // What was held back is dropped without notice unless anuncia() was called before.
    if (m_activa) {
        m_source.m_trasGrabar = TrasGrabar::No;
    }
}

void DataSource::HastaGrabar::anuncia()
{
    if (!m_activa) {
        return;
    }
    const bool callo = m_source.m_trasGrabar == TrasGrabar::Callo;
    // Hearing is restored before the announcement, so that events raised by the controls while
    // they are told are not held back.
    m_source.m_trasGrabar = TrasGrabar::No;
    m_activa = false;
    if (callo) {
        m_source.anunciaDataSet();
    }
}

void DataSource::dataSetEvent(ClientDataSet &dataSet, const DataEventInfo &info)
{
    if (&dataSet != m_dataSet || m_sordo) {
        return;
    }
    if (m_trasGrabar != TrasGrabar::No) {
        // What the controls hold is written by the post all the same.
        if (info.event == DataEvent::UpdateRecord) {
            tellLinks(info);
        } else {
            m_trasGrabar = TrasGrabar::Callo;
        }
        return;
    }
    m_currentEvent = info.event;
    tellLinks(info);
    // The row is still being filled by the controls, so the form gets no signal for this event.
    if (info.event == DataEvent::UpdateRecord) {
        return;
    }
    // Read after the links were told, as a control may have changed the state meanwhile.
    const DataSetState now = state();
    if (now != m_lastState || info.event == DataEvent::DataSetChanged) {
        m_lastState = now;
        emit stateChanged(now);
    }
    emit dataChanged(info.event == DataEvent::FieldChanged ? info.field : nullptr);
}

void DataSource::focusFieldRequested(ClientDataSet &dataSet, const Field &field)
{
    if (&dataSet == m_dataSet && !m_sordo) {
        emit focusField(&field);
    }
}

} // namespace cardo
