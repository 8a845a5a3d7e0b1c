-- Shared by the session scripts: play for a moment, then the DAW's view of the plug-in's 43 values.
function play_for (microseconds)
  Session:request_transport_speed (1.0, ARDOUR.TransportRequestSource.TRS_UI)
  ARDOUR.LuaAPI.usleep (microseconds)
end

function stop_and_print_values (p)
  Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
  ARDOUR.LuaAPI.usleep (300000)
  local values = ""
  for i = 0, 42 do values = values .. string.format (" %.6f", ARDOUR.LuaAPI.get_processor_param (p, i)) end
  print ("VALUES" .. values)
end
