-- A session with a noise source and the plug-in: a program from the DAW's preset list and edits, in
-- the order ORDER gives ("program-first" or "edits-first"), while the transport rolls; then saved.
-- Prints the DAW's view of the plug-in's 43 values.
dofile (os.getenv ("DAW_SCRIPTS") .. "/session_common.lua")
local dir, uri, order = os.getenv ("SESSION_DIR"), os.getenv ("PRESET_URI"), os.getenv ("ORDER")
AudioEngine:set_backend ("None (Dummy)", "", "")
assert (create_session (dir, "reopen", 48000), "no session")
local t = Session:new_audio_track (2, 2, nil, 1, "T", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()
t:add_processor_by_index (ARDOUR.LuaAPI.new_plugin (Session, "ACE Noise", ARDOUR.PluginType.Lua, ""), 0, nil, true)
local p = ARDOUR.LuaAPI.new_plugin (Session, "VELM TORVAL", ARDOUR.PluginType.VST3, "")
assert (not p:isnil (), "plug-in not found")
t:add_processor_by_index (p, 1, nil, true)
local plug = p:to_insert ():plugin (0)

local function pick () assert (plug:load_preset (plug:preset_by_uri (uri)), "preset not loaded") end
local function edit ()
  -- Low Cut, Glue Thresh, Drive, Width, Limiter Gain, Target
  for _, e in ipairs ({ { 2, 0.9 }, { 11, 0.2 }, { 31, 0.8 }, { 34, 0.25 }, { 37, 0.7 }, { 40, 0.5 } }) do
    ARDOUR.LuaAPI.set_processor_param (p, e[1], e[2])
  end
end

play_for (500000)
if order == "program-first" then pick () else edit () end
ARDOUR.LuaAPI.usleep (300000)
if order == "program-first" then edit () else pick () end
ARDOUR.LuaAPI.usleep (500000)
stop_and_print_values (p)
Session:save_state ("", false, false, false, false, false)
close_session ()
