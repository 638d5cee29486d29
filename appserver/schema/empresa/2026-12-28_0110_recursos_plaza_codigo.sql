-- The code of a position ("Folio:" on the screens), made by the new-positions wizard and the
-- org chart import from the job's code and the position's order.
ALTER TABLE PLAZA ADD COLUMN PL_CODIGO VARCHAR(20) DEFAULT '';
