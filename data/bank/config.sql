-- The exam configuration in force, its defaults, and the text size of the exam window.
INSERT INTO AdminConfig ("Index", ExamName, Etype, NofQues, PassPercentage, MaxScore, MaxTime,
                         LearnMode, ExamMode, SimulatorMode, BeginScore, IntScore, ExpScore, Previous, Review, Exams)
VALUES (1, 'Network Technician', 'B', 60, 70, 1000, 90, 1, 1, 0, 1, 2, 3, 1, 1, 4);
INSERT INTO AdminDef ("Index", ExamNameDef, EtypeDef, NofQuesDef, PassPercentageDef, MaxScoreDef, MaxTimeDef,
                      LearnModeDef, ExamModeDef, SimulatorModeDef, BeginScoreDef, IntScoreDef, ExpScoreDef, PreviousDef, ReviewDef, ExamsDef)
VALUES (1, 'Network Technician', 'B', 60, 70, 1000, 90, 1, 1, 0, 1, 2, 3, 1, 1, 4);
INSERT INTO user_font (font_size) VALUES (12);
