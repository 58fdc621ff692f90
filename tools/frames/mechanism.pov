// The mechanism at one lift (0 ... 2) and one position of the turn (0 ... 17): one built-in frame.
// Declare Lift and Position on the command line (Declare=Lift=1 Declare=Position=12).
//
// How it works: the drum turns 20 degrees a position; a cam on its shaft, hidden behind the drum,
// presses on the follower roller of the lever, which swings about the pin in the sleeve and pushes
// both rods down through the screw adjusters.  The selector shaft's section stands for the lobe of
// the cam stack that lies under the roller, and so for how deep the lever swings.  All lobes share
// one base circle, so over the dwell the lifts look alike but for the selector.  Only the selected
// lobe is modelled, as the drum hides the cam from view.
#version 3.7;

#ifndef (Lift) #declare Lift = 0; #end
#ifndef (Position) #declare Position = 0; #end
#if (Lift < 0 | Lift > 2 | Position < 0 | Position > 17 | Lift != int(Lift) | Position != int(Position))
  #error "Lift must be 0, 1 or 2 and Position a whole number 0 ... 17"
#end

#include "geometry.inc"
#include "shapes.inc"

global_settings { assumed_gamma 1.0 max_trace_level 5 }
background { rgb 0 }

camera {
  perspective
  location CameraLocation
  right x * 4 / 3
  up y
  angle CameraAngle
  look_at CameraLookAt
}

// Warm key light from the upper left, a cool fill from the right, rim lights from behind.
light_source { <-12, 18, -8> rgb <1.6, 1.5, 1.35> area_light <2.5, 0, 0>, <0, 0, 2.5>, 4, 4 adaptive 1 circular orient }
light_source { <12, 2, -14> rgb <0.22, 0.3, 0.46> shadowless }
light_source { <4, 9, 14> rgb 0.8 }
light_source { <14, 5, 10> rgb 0.45 }

// Strip lights seen only in the metal's reflections; the background stays black.
#macro SoftBox(Centre, Size, Brightness)
  box { -Size / 2, Size / 2
        texture { pigment { rgb Brightness } finish { ambient 0 diffuse 0 emission 1 } }
        no_image no_shadow translate Centre }
#end
#for (I, 0, 4)
  SoftBox(<-10 + I * 4.5, 13, -6 + I * 1.5>, <1.6, 0.1, 14>, 3 - I * 0.4)
#end
#for (I, 0, 2)
  SoftBox(<13, -2 + I * 3.5, -7>, <0.1, 1.2, 10>, 1.5)
#end
SoftBox(<0, -7, -9>, <24, 0.1, 4>, 0.15)

// ---------------------------------------------------------------- materials
#declare MetalFinish = finish {
  ambient 0 diffuse 0.5 brilliance 2.2
  specular 0.8 roughness 0.004 metallic 0.7
  reflection { 0.1, 0.3 metallic }
}
#declare PolishedFinish = finish {
  ambient 0 diffuse 0.42 brilliance 2.5
  specular 0.9 roughness 0.002 metallic 0.8
  reflection { 0.22, 0.5 metallic }
}
// Cast steel: a fine grain left by the mould.
#declare Steel = texture {
  pigment { rgb <0.58, 0.59, 0.61> }
  normal { bumps 0.7 scale 0.04 }
  finish { MetalFinish }
}
#declare DarkSteel = texture {
  pigment { rgb <0.38, 0.39, 0.41> }
  normal { bumps 0.6 scale 0.04 }
  finish { MetalFinish }
}
// Faced parts: fine rings round their axis (z before placing), as left by a facing cut.
#declare Faced = texture {
  pigment { rgb <0.60, 0.61, 0.63> }
  normal { onion 0.5 scale 0.1 }
  finish { MetalFinish }
}
// Milled faces: matt, with the cutter's marks across them.
#declare Milled = texture {
  pigment { rgb <0.56, 0.57, 0.59> }
  normal { gradient x 0.35 scale 0.06 }
  finish { ambient 0 diffuse 0.42 brilliance 1.2 specular 0.25 roughness 0.05 metallic 0.5 reflection { 0.03 } }
}
// Turned parts: fine circumferential marks around their own axis (y before placing).
#declare Turned = texture {
  pigment { rgb <0.64, 0.65, 0.67> }
  normal { gradient y 0.4 scale 0.08 }
  finish { PolishedFinish }
}
#declare SleeveTexture = texture {
  pigment { rgb <0.30, 0.40, 0.56> }
  normal { bumps 0.03 scale 0.02 }
  finish { ambient 0 diffuse 0.7 specular 0.55 roughness 0.01 metallic 0.3 reflection { 0.04 } }
}

// ---------------------------------------------------------------- the turn
#declare Turn = Position * 20;  // degrees, counter-clockwise as seen

// Share of the full swing at turn angle Phi: dwell, rise, top, fall, dwell.
#macro LiftShare(Phi)
  #local A = mod(mod(Phi, 360) + 360, 360);
  #if (A < 185) 0
  #elseif (A < 255) (1 - cos(pi * (A - 185) / 70)) / 2
  #elseif (A < 285) 1
  #elseif (A < 355) (1 + cos(pi * (A - 285) / 70)) / 2
  #else 0
  #end
#end

#declare Swings = array[3] { SwingLift0, SwingLift1, SwingLift2 };
#macro LeverAngle(Phi) (Swings[Lift] * LiftShare(Phi)) #end

#macro AboutPivot(Angle)
  transform { translate -PivotCentre rotate z * Angle translate PivotCentre }
#end

#declare RollerRest = <DrumCentre.x, DrumCentre.y - RollerRestDistance, 0>;
#macro RollerCentre(Phi)
  (vrotate(RollerRest - PivotCentre, z * LeverAngle(Phi)) + PivotCentre)
#end

// ---------------------------------------------------------------- drum, shaft and cam
#declare DrumDepth = DrumBackZ - DrumFrontZ;
#declare Drum = difference {
  intersection {
    cylinder { <0, 0, DrumFrontZ>, <0, 0, DrumBackZ>, DrumRadius }
    // chamfers on both rims
    cone { <0, 0, DrumFrontZ - 0.001>, DrumRadius - 0.07, <0, 0, DrumBackZ + 0.1>, DrumRadius - 0.07 + DrumDepth + 0.1 }
    cone { <0, 0, DrumBackZ + 0.001>, DrumRadius - 0.07, <0, 0, DrumFrontZ - 0.1>, DrumRadius - 0.07 + DrumDepth + 0.1 }
  }
  // three grooves round the rim
  #for (I, 1, 3)
    torus { DrumRadius + 0.01, 0.035 rotate x * 90 translate z * (DrumFrontZ + I * (DrumBackZ - DrumFrontZ) / 4) }
  #end
  // the notch in the rim, with a rounded bottom
  union {
    box { <-0.12 * DrumRadius, 0.76 * DrumRadius, DrumFrontZ - 0.1>, <0.12 * DrumRadius, 1.2 * DrumRadius, DrumBackZ + 0.1> }
    cylinder { <0, 0.76 * DrumRadius, DrumFrontZ - 0.1>, <0, 0.76 * DrumRadius, DrumBackZ + 0.1>, 0.12 * DrumRadius }
    rotate z * (NotchStartAngle - 90)
  }
  // pockets in the face between a rim, a hub boss and five ribs, a lightening hole in each
  difference {
    cylinder { <0, 0, DrumFrontZ - 0.1>, <0, 0, DrumFrontZ + 0.16>, DrumRadius - 0.3 }
    cylinder { <0, 0, DrumFrontZ - 0.2>, <0, 0, DrumFrontZ + 0.2>, 0.3 * DrumRadius }
    #for (I, 0, 4)
      box { <0, -0.07, DrumFrontZ - 0.2>, <DrumRadius, 0.07, DrumFrontZ + 0.2> rotate z * (NotchStartAngle + I * 72) }
    #end
  }
  #for (I, 0, 4)
    // inside the cam's base circle, so the cam never shows through them
    cylinder { <0.47 * DrumRadius, 0, DrumFrontZ - 0.2>, <0.47 * DrumRadius, 0, DrumBackZ + 0.1>, 0.08 * DrumRadius rotate z * (NotchStartAngle + 36 + I * 72) }
  #end
  texture { Faced }
}

#declare ShaftAndHub = union {
  cylinder { <0, 0, DrumFrontZ - 0.32>, <0, 0, CamBackZ + 0.6>, 0.2 texture { Turned rotate x * 90 } }
  // hex nut holding the drum, with a washer
  cylinder { <0, 0, DrumFrontZ - 0.08>, <0, 0, DrumFrontZ + 0.05>, 0.33 texture { Turned rotate x * 90 } }
  intersection {
    #for (I, 0, 2)
      box { <-0.29, -1, DrumFrontZ - 0.28>, <0.29, 1, DrumFrontZ - 0.07> rotate z * (I * 60) }
    #end
    cone { <0, 0, DrumFrontZ - 0.29>, 0.28, <0, 0, DrumFrontZ - 0.05>, 0.52 }
    texture { DarkSteel }
  }
  // socket screws round the hub, holding the drum to its flange
  #for (I, 0, 4)
    difference {
      cylinder { <0.25 * DrumRadius, 0, DrumFrontZ - 0.12>, <0.25 * DrumRadius, 0, DrumFrontZ + 0.01>, 0.075 }
      cylinder { <0.25 * DrumRadius, 0, DrumFrontZ - 0.2>, <0.25 * DrumRadius, 0, DrumFrontZ - 0.05>, 0.035 }
      texture { DarkSteel }
      rotate z * (NotchStartAngle + 36 + I * 72)
    }
  #end
  // keyway mark on the shaft end, so its turn shows too
  box { <-0.04, 0, DrumFrontZ - 0.34>, <0.04, 0.17, DrumFrontZ - 0.3> texture { DarkSteel } }
  rotate z * (NotchStartAngle - 90)
}

// The cam lobe is made to fit the roller exactly: along each ray from the shaft, the profile
// stops at the nearest place any roller position reaches, seen from the turning cam.
#declare RaySteps = 180;
#declare RollerSteps = 120;
#declare RollerInCam = array[RollerSteps];
#for (I, 0, RollerSteps - 1)
  #local Phi = I * 360 / RollerSteps;
  #local C = vrotate(RollerCentre(Phi) - DrumCentre, -z * Phi);
  #declare RollerInCam[I] = <C.x, C.y, 0>;
#end
#declare CamLobe = prism {
  linear_sweep linear_spline -CamBackZ, -CamFrontZ, RaySteps + 1,
  #for (J, 0, RaySteps)
    #local Theta = J * 2 * pi / RaySteps;
    #local U = <cos(Theta), sin(Theta), 0>;
    #local Reach = RollerRestDistance;
    #for (I, 0, RollerSteps - 1)
      #local C = RollerInCam[I];
      #local Along = vdot(U, C);
      #local Disc = Along * Along - vdot(C, C) + RollerRadius * RollerRadius;
      #if (Along > 0 & Disc >= 0)
        #local Reach = min(Reach, Along - sqrt(Disc));
      #end
    #end
    <Reach * cos(Theta), Reach * sin(Theta)>
  #end
  rotate x * -90
  texture { DarkSteel }
}

object { Drum rotate z * Turn translate DrumCentre }
object { ShaftAndHub rotate z * Turn translate DrumCentre }
object { CamLobe rotate z * Turn translate DrumCentre }

// ---------------------------------------------------------------- selector shaft and ring
#declare SectionMiddleX = (SectionLeftX + SectionRightX) / 2;
// The section faces up towards the viewer; shapes are made facing -z and turned into place.
#declare SectionTilt = 12;
#declare PlainShaft = union {
  cylinder { <ShaftLeftX, 0, 0>, <ShaftRightX, 0, 0>, ShaftRadius }
  // journal collars either side of the section
  #for (I, 0, 1)
    #local X = (I = 0 ? SectionLeftX - 0.9 : SectionRightX + 0.38);
    cylinder { <X - 0.12, 0, 0>, <X + 0.12, 0, 0>, ShaftRadius + 0.1 }
    torus { ShaftRadius + 0.05, 0.05 rotate z * 90 translate x * (X - 0.12) }
    torus { ShaftRadius + 0.05, 0.05 rotate z * 90 translate x * (X + 0.12) }
  #end
}
// Splines at the shaft's left, where it is driven from outside the picture.
#declare PlainShaft = difference {
  object { PlainShaft }
  #for (I, 0, 11)
    box { <ShaftLeftX - 1, -0.055, -ShaftRadius - 0.1>, <SectionLeftX - 1.25, 0.055, -ShaftRadius + 0.08>
          rotate x * (I * 30) }
  #end
}
#switch (Lift)
  #case (0)
    // recessed flat with a step
    #declare SelectorShaft = difference {
      object { PlainShaft }
      box { <SectionLeftX, -1, -1>, <SectionRightX, 1, -0.22> texture { Milled } rotate x * SectionTilt }
      box { <SectionLeftX, -1, -1>, <SectionMiddleX + 0.1, 1, 0.02> texture { Milled } rotate x * SectionTilt }
    }
  #break
  #case (1)
    // broad bevelled face: a long slope into the shaft, ending at a shoulder
    #declare SelectorShaft = difference {
      object { PlainShaft }
      prism {
        linear_sweep linear_spline -1, 1, 4,
        <SectionLeftX, -ShaftRadius - 0.2>, <SectionRightX, -ShaftRadius - 0.2>,
        <SectionRightX, -0.14>, <SectionLeftX, -ShaftRadius + 0.02>
        texture { Milled }
        rotate x * SectionTilt
      }
    }
  #break
  #case (2)
    // raised block standing out of the shaft
    #declare SelectorShaft = union {
      object { PlainShaft }
      object {
        Round_Box(<SectionLeftX + 0.2, -0.32, -ShaftRadius - 0.32>, <SectionRightX - 0.2, 0.32, 0>, 0.04, false)
        texture { Milled } rotate x * SectionTilt
      }
    }
  #break
#end
object { SelectorShaft texture { Turned rotate z * 90 } translate <0, ShaftAxisY, ShaftAxisZ> }

// Ring with a bore at the shaft's right end, facing the viewer, clamped by a screw on top.
union {
  cylinder { <0, RingOuterRadius - 0.1, 0>, <0, RingOuterRadius + 0.12, 0>, 0.14 }
  difference {
    cylinder { <0, RingOuterRadius + 0.12, 0>, <0, RingOuterRadius + 0.3, 0>, 0.2 }
    box { <-0.3, RingOuterRadius + 0.24, -0.035>, <0.3, RingOuterRadius + 0.4, 0.035> rotate y * 25 }
  }
  texture { DarkSteel }
  translate <RingCentreX, ShaftAxisY, ShaftAxisZ>
}
difference {
  union {
    cylinder { <0, 0, -0.25>, <0, 0, 0.25>, RingOuterRadius }
    torus { RingOuterRadius - 0.06, 0.06 rotate x * 90 translate z * -0.25 }
  }
  cylinder { <0, 0, -1>, <0, 0, 1>, RingBoreRadius }
  torus { RingBoreRadius, 0.05 rotate x * 90 translate z * -0.25 }
  texture { Turned rotate x * 90 }
  translate <RingCentreX, ShaftAxisY, ShaftAxisZ>
}

// ---------------------------------------------------------------- lever
#declare PinRadius = 0.3;
#declare Angle = LeverAngle(Turn);
#declare Top = PivotCentre.y + LeverHalfHeight;
#declare Bottom = PivotCentre.y - LeverHalfHeight;
#declare AdjusterXs = array[2] { AdjusterLeftX, AdjusterRightX };

// The beam, with rounded edges, widening into a web where it meets the sleeve.
#declare Beam = union {
  Round_Box(<LeverLeftX, Bottom, -LeverHalfDepth>, <PivotCentre.x - 0.3, Top, LeverHalfDepth>, 0.07, false)
  prism {
    linear_sweep linear_spline -LeverHalfDepth + 0.04, LeverHalfDepth - 0.04, 5,
    <PivotCentre.x - 2.4, Bottom + 0.02>, <PivotCentre.x - 0.3, Bottom - 0.2>,
    <PivotCentre.x - 0.3, Top + 0.2>, <PivotCentre.x - 2.4, Top - 0.02>, <PivotCentre.x - 2.4, Bottom + 0.02>
    rotate x * -90
  }
}
#declare PostTop = RollerRest.y - RollerRadius - 0.06;
#declare ForkZs = array[2] { CamFrontZ - 0.08, CamBackZ + 0.01 };
// Shallow pockets milled into the beam's front face.
#declare Beam = difference {
  object { Beam }
  box { <AdjusterRightX + 0.6, Bottom + 0.09, -LeverHalfDepth - 0.1>, <RollerRest.x - 0.5, Top - 0.09, -LeverHalfDepth + 0.06> }
  box { <RollerRest.x + 0.5, PivotCentre.y - 0.2, -LeverHalfDepth - 0.1>,
        <PivotCentre.x - SleeveRadius - 0.35, PivotCentre.y + 0.2, -LeverHalfDepth + 0.06> }
}
#declare Follower = union {
  // post rising from the beam, and the fork that carries the roller behind the drum
  Round_Box(<RollerRest.x - 0.22, Top - 0.1, -0.2>, <RollerRest.x + 0.22, PostTop, CamBackZ + 0.08>, 0.05, false)
  #for (I, 0, 1)
    box { <RollerRest.x - 0.22, PostTop - 0.1, ForkZs[I]>, <RollerRest.x + 0.22, RollerRest.y, ForkZs[I] + 0.07> }
    cylinder { <RollerRest.x, RollerRest.y, ForkZs[I]>, <RollerRest.x, RollerRest.y, ForkZs[I] + 0.07>, 0.22 }
  #end
  cylinder { <RollerRest.x, RollerRest.y, CamFrontZ + 0.02>, <RollerRest.x, RollerRest.y, CamBackZ - 0.02>,
             RollerRadius texture { Turned rotate x * 90 } }
  cylinder { <RollerRest.x, RollerRest.y, CamFrontZ - 0.12>, <RollerRest.x, RollerRest.y, CamBackZ + 0.12>,
             0.09 texture { DarkSteel } }
}
#macro Adjuster(X)
  union {
    // boss through the beam
    cylinder { <0, Bottom - 0.05, 0>, <0, Top + 0.05, 0>, 0.3 }
    // the screw, threaded
    union {
      cylinder { <0, Bottom - FootDrop, 0>, <0, Top + 0.5, 0>, 0.1 }
      #for (Y, Bottom - FootDrop + 0.12, Top + 0.46, 0.065)
        torus { 0.1, 0.028 translate y * Y }
      #end
      texture { DarkSteel }
    }
    // its head, slotted
    difference {
      cylinder { <0, Top + 0.5, 0>, <0, Top + AdjusterHeadHeight, 0>, 0.14 }
      box { <-0.2, Top + 0.58, -0.03>, <0.2, Top + 0.7, 0.03> rotate y * 30 }
      texture { DarkSteel }
    }
    // lock nut on the beam
    intersection {
      #for (I, 0, 2)
        box { <-0.24, Top, -1>, <0.24, Top + 0.2, 1> rotate y * (I * 60 + 15) }
      #end
      cone { <0, Top - 0.01, 0>, 0.36, <0, Top + 0.21, 0>, 0.24 }
      texture { DarkSteel }
    }
    // ball foot that bears on the rod
    sphere { <0, Bottom - FootDrop, 0>, FootRadius texture { DarkSteel } }
    translate x * X
  }
#end
union {
  object { Beam }
  object { Follower }
  #for (I, 0, 1) Adjuster(AdjusterXs[I]) #end
  // the sleeve at the right end, turning on the pin
  difference {
    cylinder { <0, 0, -LeverHalfDepth - 0.12>, <0, 0, LeverHalfDepth + 0.12>, SleeveRadius }
    cylinder { <0, 0, -1>, <0, 0, 1>, PinRadius + 0.01 }
    texture { SleeveTexture }
    translate PivotCentre
  }
  // grease nipple on the sleeve
  union {
    cylinder { <0, SleeveRadius - 0.05, 0>, <0, SleeveRadius + 0.14, 0>, 0.08 }
    intersection {
      #for (I, 0, 2)
        box { <-0.12, SleeveRadius + 0.06, -1>, <0.12, SleeveRadius + 0.18, 1> rotate y * (I * 60) }
      #end
    }
    sphere { <0, SleeveRadius + 0.24, 0>, 0.075 }
    texture { DarkSteel }
    translate PivotCentre
  }
  texture { Steel }
  AboutPivot(Angle)
}

// Pin through the sleeve, lying in the block's notch, with a washer in front.
union {
  cylinder { PivotCentre - z * (LeverHalfDepth + 0.32), PivotCentre + z * (BlockHigh.z + 0.15), PinRadius }
  cylinder { PivotCentre - z * (LeverHalfDepth + 0.2), PivotCentre - z * (LeverHalfDepth + 0.12), 0.42 }
  texture { Turned rotate x * 90 }
}

// ---------------------------------------------------------------- rods
#for (I, 0, 1)
  #local Foot = vrotate(<AdjusterXs[I], Bottom - FootDrop, 0> - PivotCentre, z * Angle) + PivotCentre;
  #local RodTop = Foot.y - FootRadius;
  union {
    difference {
      cylinder { <0, RodTop - 12, 0>, <0, RodTop, 0>, RodRadius }
      sphere { <0, RodTop + FootRadius - 0.04, 0>, FootRadius + 0.01 }  // seat for the ball
    }
    // collar with its keeper, riding on the rod
    cylinder { <0, RodTop - 1.45, 0>, <0, RodTop - 1.3, 0>, 0.4 }
    cone { <0, RodTop - 1.3, 0>, 0.22, <0, RodTop - 1.1, 0>, 0.17 }
    texture { Turned }
    translate x * Foot.x
  }
#end

// ---------------------------------------------------------------- V-block
#declare NotchDepth = PinRadius * sqrt(2);  // the pin touches both faces of the 90-degree notch
difference {
  Round_Box(BlockLow, BlockHigh, 0.08, false)
  prism {
    linear_sweep linear_spline -1, 1, 4,
    <PivotCentre.x, PivotCentre.y - NotchDepth>,
    <PivotCentre.x + 3, PivotCentre.y - NotchDepth + 3>,
    <PivotCentre.x - 3, PivotCentre.y - NotchDepth + 3>,
    <PivotCentre.x, PivotCentre.y - NotchDepth>
    rotate x * -90
    translate z * ((BlockLow.z + BlockHigh.z) / 2)
  }
  // relief groove at the bottom of the notch
  cylinder { <PivotCentre.x, PivotCentre.y - NotchDepth, BlockLow.z - 1>,
             <PivotCentre.x, PivotCentre.y - NotchDepth, BlockHigh.z + 1>, 0.06 }
  // counterbores for the holding-down screws
  #for (I, 0, 1)
    cylinder { <BlockLow.x + 0.45 + I * (BlockHigh.x - BlockLow.x - 0.9), BlockLow.y + 0.7, BlockLow.z - 1>,
               <BlockLow.x + 0.45 + I * (BlockHigh.x - BlockLow.x - 0.9), BlockLow.y + 0.7, BlockLow.z + 0.25>, 0.24 }
  #end
  texture { DarkSteel }
}
// Socket-head screws holding the block down.
#for (I, 0, 1)
  difference {
    cylinder { <0, 0, 0.08>, <0, 0, 0.3>, 0.2 }
    prism { linear_sweep linear_spline -1, 0.1, 7,
            #for (K, 0, 6) #if (K > 0) , #end <0.09 * cos(K * pi / 3), 0.09 * sin(K * pi / 3)> #end
            rotate x * -90 }
    texture { DarkSteel }
    rotate z * (20 + I * 35)
    translate <BlockLow.x + 0.45 + I * (BlockHigh.x - BlockLow.x - 0.9), BlockLow.y + 0.7, BlockLow.z>
  }
#end
