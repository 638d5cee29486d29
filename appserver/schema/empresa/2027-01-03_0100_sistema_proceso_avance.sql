-- How far a run that counts its steps went: PC_PASO steps done of PC_MAXIMO (the database
-- update records one step per structure script it applies).
ALTER TABLE PROCESO ADD COLUMN PC_PASO INTEGER DEFAULT 0;
ALTER TABLE PROCESO ADD COLUMN PC_MAXIMO INTEGER DEFAULT 0;
